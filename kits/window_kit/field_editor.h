#pragma once
// The editing of one fixed-width text field, shared by fields in a control
// group and fields edited on their own: typing overwrites from the cursor,
// the first character typed replaces the old text, Backspace, Delete, Left,
// Right, Home and End work within the field.
#include <string>
#include <string_view>

namespace kit {

struct FieldEditor {
  enum class Outcome {
    Edited,   // the key changed the text or moved the cursor
    Refused,  // a printable character the field does not take, or has no room for
    Full,     // a character filled the last place of a field that ends when full
    NotMine,  // a key the field does not handle
  };

  int cursor = 0;     // 0 .. width
  bool fresh = true;  // no key has touched the text yet

  Outcome Apply(std::string& value, int key, int flags, std::string_view allowed);
  // Where the text cursor shows: on the last place once the field is full.
  int ShownCursor(const std::string& value) const;
  void Restart() {
    cursor = 0;
    fresh = true;
  }
};

// The character a key types into a field with these flags and allowed
// characters (empty: any printable one), or false.
bool FieldTakes(int key, int flags, std::string_view allowed, char& out);

}  // namespace kit

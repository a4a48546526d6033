#pragma once
// An input field of a group: an optional label, then the value, whose length
// is the field's width. Typing goes through the field editor; Enter (or
// filling a field that ends when full) confirms it.
#include <string>

#include "kits/window_kit/control.h"
#include "kits/window_kit/field_editor.h"

namespace kit {

class FieldControl : public Control {
 public:
  FieldControl(int id, int column, int row, std::string label, std::uint8_t attr, int flags,
               std::string allowed, std::string* value);

  void Paint(ControlCanvas& canvas, bool current) const override;
  void Focus() override { editor_.Restart(); }
  bool KeepsNavigationKeys() const override { return true; }
  PollResult Key(ControlCanvas& canvas, int key) override;
  Hit HitAt(int column, int row) const override;
  ControlArea Area() const override;
  PollResult Click(ControlCanvas& canvas, int column, int row) override;

 private:
  int ValueColumn() const;

  std::string label_;
  std::uint8_t attr_;
  int flags_;
  std::string allowed_;
  std::string* value_;
  FieldEditor editor_;
};

}  // namespace kit

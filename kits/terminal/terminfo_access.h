#pragma once
// The terminal's description, read from its compiled terminfo entry by this
// kit itself: the terminfo library's setupterm cost every program's start
// about 94,000 instructions and 18 system calls for the few capabilities
// the face asks for. Only filling in a parameterised string (Format) is left
// to the library: its tiparm needs no loaded terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace terminfo {

// Loads the description of terminal `name` (`fd` is unused, kept for the
// callers). 1 when loaded, 0 when the name is not known (also a name the
// library refuses: "", ".", "..", one with '/', ':' or a control
// character, or an entry marked generic or hardcopy), -1 when there is no
// database: none of the folders searched exists.
//
// The folders searched, in turn, as the library searches them: $TERMINFO,
// $HOME/.terminfo, each of $TERMINFO_DIRS (an empty element meaning
// /usr/share/terminfo), then /etc/terminfo, /lib/terminfo and
// /usr/share/terminfo; the environment is not used by a set-user-id
// program. In each, the entry is FIRST-LETTER/NAME, else (a database laid
// out for a file system that ignores case) HEX-OF-FIRST-LETTER/NAME.
int Load(const char* name, int fd);
// A string capability without its padding marks ($<5>), or "" when absent
// or cancelled.
std::string String(const char* capability);
bool Flag(const char* capability);
// A number capability, or -1 when absent or cancelled.
int Number(const char* capability);
// A parameterised string with one or two parameters filled in.
std::string Format(const std::string& capability, int first, int second = 0);

// The reading itself, for the tests: a compiled entry's bytes in either
// format (legacy, magic 0432 with 16-bit numbers; or magic 01036 with
// 32-bit numbers). Checks the entry as the library does and refuses it as
// a whole when it does.
class Entry {
 public:
  // Whether `bytes` (at most kMaxEntryBytes of them) is an entry.
  bool Parse(std::string bytes);
  bool Loaded() const { return loaded_; }
  // The standard capabilities by their index in the standard order. A
  // string is false when absent or cancelled; a flag is its byte (1 set, 0
  // not, -2 cancelled); a number -1 when absent, -2 when cancelled.
  bool StringAt(std::size_t index, std::string_view& value) const;
  int FlagAt(std::size_t index) const;
  int NumberAt(std::size_t index) const;

 private:
  std::string bytes_;
  bool loaded_ = false;
  std::size_t flags_ = 0, flagCount_ = 0;
  std::size_t numbers_ = 0, numberCount_ = 0, numberSize_ = 2;
  std::size_t offsets_ = 0, stringCount_ = 0;
  std::size_t table_ = 0, tableSize_ = 0;
};

// The most the library reads of an entry file.
inline constexpr std::size_t kMaxEntryBytes = 32768;

}  // namespace terminfo

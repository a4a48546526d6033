#pragma once
// What the terminfo library itself reads of an entry, through setupterm and
// tigetstr/tigetflag/tigetnum, with the same padding removal and the same
// answers for absent values the face had when it loaded terminals that way.
// Kept in a file of its own: the library's header defines a macro for each
// capability name.
#include <map>
#include <string>
#include <vector>

namespace reference {

struct Description {
  int status = 0;  // 1 loaded, 0 unknown, -1 no database
  std::map<std::string, std::string> strings;
  std::map<std::string, bool> flags;
  std::map<std::string, int> numbers;
  // Each string of `formatted` filled in by the library while the entry was
  // loaded: "cup" at several places, "setaf" and "setab" for colours 0-255.
  std::map<std::string, std::vector<std::string>> formatted;
};

// Loads `name` (then unloads it again, so the library holds no terminal)
// and reads every capability of the lists given.
Description Read(const std::string& name, const std::vector<std::string>& strings,
                 const std::vector<std::string>& flags, const std::vector<std::string>& numbers);

// The places "cup" is filled in at, as (line, column) from 0.
std::vector<std::pair<int, int>> CursorPlaces();

}  // namespace reference

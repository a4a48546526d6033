#pragma once
// File names as DOS read them: without regard to case, with '*' and '?'.
#include <string>

namespace dos {

// Case-insensitive DOS wildcard match of one name ('*' and '?').
bool WildcardMatch(const std::string& pattern, const std::string& name);

// The name under which `path` exists when it exists under another mix of
// upper and lower case (DOS names ignore case); otherwise `path` itself.
std::string ExistingSpelling(const std::string& path);

}  // namespace dos

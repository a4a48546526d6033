#pragma once
// The few calls of the terminfo library the face needs, kept apart: its
// header declares a global `struct term` and short macros for every
// capability, which clash with this kit's names.
#include <string>

namespace terminfo {

// Loads the description of terminal `name` for output on `fd`. 1 when
// loaded, 0 when the name is not known, -1 when there is no database.
int Load(const char* name, int fd);
// A string capability without its padding marks ($<5>), or "" when absent.
std::string String(const char* capability);
bool Flag(const char* capability);
// A number capability, or -1 when absent.
int Number(const char* capability);
// A parameterised string with one or two parameters filled in.
std::string Format(const std::string& capability, int first, int second = 0);

}  // namespace terminfo

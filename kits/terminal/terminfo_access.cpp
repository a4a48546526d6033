/*
 * Wraps the terminfo calls that read a terminal's description and folds their separate failure
 * values into plain results; Load has to succeed first, because the queries read the description
 * it made current.
 */
#include "kits/terminal/terminfo_access.h"

#include <term.h>

#include <cstring>

namespace terminfo {

int Load(const char* name, int fd) {
  int status = 0;
  if (setupterm(name, fd, &status) == 0) return 1;  // OK
  return status == -1 ? -1 : 0;
}

std::string String(const char* capability) {
  char* value = tigetstr(capability);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      // Jumps to the closing bracket, so "ab$<5>c" comes out as "abc"; a mark that is never closed
      // stays as text.
      if (const char* end = std::strchr(p, '>')) {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

bool Flag(const char* capability) { return tigetflag(capability) > 0; }

int Number(const char* capability) {
  const int value = tigetnum(capability);
  return value >= 0 ? value : -1;
}

std::string Format(const std::string& capability, int first, int second) {
  const char* text = tiparm(capability.c_str(), first, second);
  return text ? text : "";
}

}  // namespace terminfo

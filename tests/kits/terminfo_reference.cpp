/*
 * Asks the system's terminfo library about one terminal and copies its answers into plain strings,
 * flags and numbers that outlive the loaded entry. Read makes the entry the library's current
 * terminal, and each later lookup goes through that global state, so loading, lookups and
 * unloading have to stay in this order. Strings lose their padding before they are stored or
 * filled in with parameters.
 */
#include "terminfo_reference.h"

#include <term.h>
#include <unistd.h>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace reference {
namespace {

// Drops each "$<...>" delay mark, so "a$<5>b" becomes "ab". A "$<" with no '>' after it is kept as
// ordinary text. The value must not be null.
std::string WithoutPadding(const char* value) {
  std::string out;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* end = std::strchr(p, '>')) {
        // Stops on the '>' itself; the loop's own step then moves past it.
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

// Copies the result at once, because the next tiparm call may reuse the library's buffer.
std::string Filled(const char* capability, int first, int second) {
  const char* text = tiparm(capability, first, second);
  return text ? text : "(none)";
}

// The library keeps what it allocates for a terminal it refuses as generic
// or hardcopy, and a copy of each search path it was given: its own, not
// this suite's, so the leak check looks away while it loads.
class LibraryAllocations {
 public:
#if defined(__SANITIZE_ADDRESS__)
  LibraryAllocations() { __lsan_disable(); }
  ~LibraryAllocations() { __lsan_enable(); }
#else
  LibraryAllocations() {}
#endif
  LibraryAllocations(const LibraryAllocations&) = delete;
  LibraryAllocations& operator=(const LibraryAllocations&) = delete;
};

}  // namespace

std::vector<std::pair<int, int>> CursorPlaces() { return {{0, 0}, {0, 79}, {24, 0}, {9, 10}, {99, 199}}; }

Description Read(const std::string& name, const std::vector<std::string>& strings,
                 const std::vector<std::string>& flags, const std::vector<std::string>& numbers) {
  Description out;
  // Has to stand before setupterm, and lasts until either return.
  const LibraryAllocations libraryOwn;
  int status = 0;
  if (setupterm(name.c_str(), STDERR_FILENO, &status) != 0) {
    // A refused generic or hardcopy terminal counts as unknown too; only a missing database keeps
    // its -1.
    out.status = status == -1 ? -1 : 0;
    return out;
  }
  out.status = 1;
  for (const std::string& capability : strings) {
    char* value = tigetstr(capability.c_str());
    // tigetstr answers -1, cast to a pointer, for a name that is no string capability, and null
    // for one the entry lacks.
    const bool present = value != nullptr && value != reinterpret_cast<char*>(-1);
    out.strings[capability] = present ? WithoutPadding(value) : "";
    if (!present) continue;
    std::vector<std::string>& filled = out.formatted[capability];
    const std::string padded = WithoutPadding(value);
    if (capability == "cup") {
      for (const auto& [line, column] : CursorPlaces()) filled.push_back(Filled(padded.c_str(), line, column));
    } else if (capability == "setaf" || capability == "setab") {
      for (int colour = 0; colour < 256; ++colour) filled.push_back(Filled(padded.c_str(), colour, 0));
    }
  }
  for (const std::string& capability : flags) out.flags[capability] = tigetflag(capability.c_str()) > 0;
  for (const std::string& capability : numbers) {
    const int value = tigetnum(capability.c_str());
    // The library's -2 (not a numeric capability) and -1 (absent) both become -1.
    out.numbers[capability] = value >= 0 ? value : -1;
  }
  del_curterm(cur_term);
  return out;
}

}  // namespace reference

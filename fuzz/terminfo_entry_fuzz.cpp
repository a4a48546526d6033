// Compiled terminal descriptions as any bytes (a $TERMINFO folder is the
// user's to fill): an entry taken has every string inside its own bytes,
// ending before a NUL, and every flag and number readable; one refused
// answers nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "kits/terminal/terminfo_access.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  terminfo::Entry entry;
  const bool taken = entry.Parse(bytes);
  if (taken != entry.Loaded()) std::abort();
  for (std::size_t i = 0; i < 420; ++i) {
    std::string_view value;
    if (entry.StringAt(i, value)) {
      if (!taken || value.find('\0') != std::string_view::npos) std::abort();
      // The text is the entry's own, found in the bytes given.
      if (value.size() > size || bytes.find(value) == std::string::npos) std::abort();
    }
    if (!taken && (entry.FlagAt(i) != 0 || entry.NumberAt(i) != -1)) std::abort();
  }
  return 0;
}

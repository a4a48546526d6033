#pragma once
// Taking in the bytes of a price file: a regular file only (a FIFO, a
// device or a folder is refused without waiting on it) and no larger than
// a price file of any sense (MaxPriceFileBytes; a century of daily prices
// is a few megabytes).
#include <cstdint>
#include <string>

namespace stock {

inline constexpr std::int64_t MaxPriceFileBytes = 64LL * 1024 * 1024;

// The whole file. False with the reason, `text` untouched.
bool ReadPriceFileText(const std::string& path, std::string& text, std::string& error);

}  // namespace stock

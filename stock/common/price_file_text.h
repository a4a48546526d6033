#pragma once
// Taking in the bytes of a price file: a regular file only (a FIFO, a
// device or a folder is refused without waiting on it) and no larger than
// a price file of any sense (MaxPriceFileBytes; a century of daily prices
// is a few megabytes).
#include <cstdint>
#include <string>

#include "kits/dos/file_text_source.h"

namespace stock {

inline constexpr std::int64_t MaxPriceFileBytes = 64LL * 1024 * 1024;

// The whole file. False with the reason, `text` untouched.
bool ReadPriceFileText(const std::string& path, std::string& text, std::string& error);

// The file opened to be read a chunk at a time (ReadPriceFile over
// `source`), with the same refusals. False with the reason.
bool OpenPriceFile(const std::string& path, dos::FileTextSource& source, std::string& error);
// Why reading `path` through `source` failed (a read fault, a file grown
// past the limit or changed between the passes), "" when it did not.
std::string PriceFileReadFault(const std::string& path, const dos::FileTextSource& source);

}  // namespace stock

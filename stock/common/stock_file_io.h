#pragma once
// What the stock file code shares inside this folder: the file names, whole
// reads and writes at an offset, sizes and flushing. Not for other layers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "stock/common/stock_files.h"

namespace stock::files {

inline constexpr const char* kHeaderFile = "stock.hdr";
inline constexpr const char* kPriceFile = "stock.dat";
inline constexpr const char* kIndexFile = "stock.idx";
inline constexpr const char* kJournalFile = "stock.jnl";

const char* FileLabel(StockFile file);
std::string ErrnoText(int error);
// Reads up to `size` bytes at `offset`; `got` tells how many there were.
bool PreadAll(int fd, void* buffer, std::size_t size, std::int64_t offset, std::size_t& got);
bool PwriteAll(int fd, const void* buffer, std::size_t size, std::int64_t offset);
std::int64_t FileSizeOf(int fd);
bool ReadFileText(const std::string& path, std::string& content, int& error);
// Flushes the folder holding `path`, so a rename in it is on disk. 0 or errno.
int SyncFolderOf(const std::string& path);

}  // namespace stock::files

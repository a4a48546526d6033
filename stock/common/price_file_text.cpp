#include "stock/common/price_file_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "kits/dos/file_io.h"

namespace stock {

namespace {

std::string SizeText(std::int64_t bytes) {
  char text[32];
  if (bytes >= 1024LL * 1024 * 1024)
    std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / (1024.0 * 1024 * 1024));
  else
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024));
  return text;
}

}  // namespace

bool ReadPriceFileText(const std::string& path, std::string& text, std::string& error) {
  // The file layer opens without waiting, so a FIFO with no writer cannot
  // hang the program, and refuses anything but a regular file.
  int failure = 0;
  if (dos::ReadWholeFile(path, text, failure, MaxPriceFileBytes)) return true;
  struct stat st {};
  if (failure == EISDIR) {
    error = path + " is a folder, not a price file";
  } else if (failure == dos::kNotRegularFile) {
    error = path + " is not a plain file (a pipe or a device), not a price file";
  } else if (failure == EFBIG) {
    const std::int64_t size = ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
    error = path + (size > MaxPriceFileBytes ? " holds " + SizeText(size) + "; a price file of more than "
                                             : " grew while it was read beyond ") +
            SizeText(MaxPriceFileBytes) + (size > MaxPriceFileBytes ? " is not read" : "");
  } else {
    error = path + " cannot be opened: " + dos::FileErrorText(failure);
  }
  return false;
}

}  // namespace stock

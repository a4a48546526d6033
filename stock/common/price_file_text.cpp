/*
 * Gets a price file's text from disk, either whole into a string or through a source read in
 * pieces, and words each failure for the user. Both ways share one size limit and one table of
 * fault texts. A caller reading in pieces opens the source first and asks PriceFileReadFault once
 * the reading is done.
 */
#include "stock/common/price_file_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "kits/dos/file_io.h"

namespace stock {

namespace {

// Sizes are in units of 1024, so 1610612736 bytes read "1.5 GB", and anything under one GB is
// given in MB.
std::string SizeText(std::int64_t bytes) {
  char text[32];
  if (bytes >= 1024LL * 1024 * 1024)
    std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / (1024.0 * 1024 * 1024));
  else
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024));
  return text;
}

// Why `path` is not read, for the error code of the file layer.
std::string FaultText(const std::string& path, int failure) {
  struct stat st {};
  if (failure == EISDIR) return path + " is a folder, not a price file";
  if (failure == dos::kNotRegularFile) return path + " is not a plain file (a pipe or a device), not a price file";
  if (failure == EFBIG) {
    // The size is asked for again because the error code does not carry it. If it is not above the
    // limit, or stat fails and leaves 0, the message says the file grew instead.
    const std::int64_t size = ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
    return path + (size > MaxPriceFileBytes ? " holds " + SizeText(size) + "; a price file of more than "
                                            : " grew while it was read beyond ") +
           SizeText(MaxPriceFileBytes) + (size > MaxPriceFileBytes ? " is not read" : "");
  }
  if (failure == dos::kChangedWhileRead) return path + " changed while it was read; nothing of it is taken";
  return path + " cannot be opened: " + dos::FileErrorText(failure);
}

}  // namespace

bool ReadPriceFileText(const std::string& path, std::string& text, std::string& error) {
  // The file layer opens without waiting, so a FIFO with no writer cannot
  // hang the program, and refuses anything but a regular file.
  int failure = 0;
  if (dos::ReadWholeFile(path, text, failure, MaxPriceFileBytes)) return true;
  error = FaultText(path, failure);
  return false;
}

bool OpenPriceFile(const std::string& path, dos::FileTextSource& source, std::string& error) {
  const int failure = source.Open(path, MaxPriceFileBytes);
  if (failure == 0) return true;
  error = FaultText(path, failure);
  return false;
}

// A successful open does not cover faults met later while pieces are read; those are kept in the
// source, and an empty string means there was none.
std::string PriceFileReadFault(const std::string& path, const dos::FileTextSource& source) {
  return source.Error() == 0 ? std::string() : FaultText(path, source.Error());
}

}  // namespace stock

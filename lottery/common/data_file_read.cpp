/*
 * Reads a file through the dos layer and puts a failure into words, with its own wording for a
 * folder and an oversized file.
 */
#include "lottery/common/data_file_read.h"

#include <cerrno>

#include "kits/dos/file_io.h"

namespace lottery {

std::string ReadDataFile(const std::string& path, std::int64_t maxBytes, const char* what, std::string& bytes) {
  int error = 0;
  if (dos::ReadWholeFile(path, bytes, error, maxBytes)) return "";
  return DataFileFault(error, maxBytes, what);
}

std::string DataFileFault(int error, std::int64_t maxBytes, const char* what) {
  if (error == EISDIR) return "it is a folder, not a file";
  // The shift gives whole megabytes, rounded down: 16777216 bytes read as 16.
  if (error == EFBIG)
    return "it is larger than " + std::to_string(maxBytes >> 20) + " MB, more than " + what + " holds";
  if (error == dos::kNotRegularFile) return "it is " + dos::FileErrorText(error);
  return dos::FileErrorText(error);
}

}  // namespace lottery

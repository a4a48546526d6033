#pragma once
// Reading a whole data file the user points the programs at, with the
// reason in words when it cannot be read.
#include <cstdint>
#include <string>

namespace lottery {

// Reads `path` whole when it is a regular file of at most `maxBytes`.
// Returns "" when it was read, otherwise why not, as the end of a sentence
// about the file: "it is a folder, not a file", "it is not a regular file
// (a pipe, device or socket)", "it is larger than 16 MB, more than a
// results file holds" (`what` names the kind of file), or the system's
// words ("No such file or directory").
std::string ReadDataFile(const std::string& path, std::int64_t maxBytes, const char* what, std::string& bytes);

// The same words for a file layer's error code (from a file read in chunks).
std::string DataFileFault(int error, std::int64_t maxBytes, const char* what);

}  // namespace lottery

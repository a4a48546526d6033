/*
 * Reads a file by offset, so a new pass needs only the offset set back to zero. Open records the
 * file's size and times, and a read that finds the end compares them again. Read returns 0 for a
 * fault as for the end, so the caller asks Error() which it was.
 */
#include "kits/dos/file_text_source.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace dos {

int FileTextSource::StampNow(Stamp& stamp) const {
  struct stat st {};
  if (::fstat(file_.Descriptor(), &st) != 0) return errno;
  // The change time also shows a rewrite of equal length whose modification time was set back.
  stamp = {static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
           static_cast<std::int64_t>(st.st_mtim.tv_nsec), static_cast<std::int64_t>(st.st_ctim.tv_sec),
           static_cast<std::int64_t>(st.st_ctim.tv_nsec)};
  return 0;
}

int FileTextSource::Open(const std::string& path, std::int64_t maxBytes) {
  maxBytes_ = maxBytes;
  offset_ = 0;
  error_ = OpenFile(path, OpenMode::Read, file_);
  if (error_ == 0) error_ = StampNow(opened_);
  if (error_ == 0 && opened_.size > maxBytes) error_ = EFBIG;
  return error_;
}

std::size_t FileTextSource::Read(char* into, std::size_t most) {
  if (error_ != 0 || !file_.IsOpen()) return 0;
  std::size_t got = 0;
  if (const int error = file_.ReadAt(into, most, offset_, got); error != 0) {
    error_ = error;
    return 0;
  }
  offset_ += static_cast<std::int64_t>(got);
  // With a limit of 10, 4 bytes read at offset 8 make 12: EFBIG, and the chunk is withheld.
  if (offset_ > maxBytes_) {
    error_ = EFBIG;
    return 0;
  }
  // A pass given up before its end is not compared.
  if (got == 0) {
    // The end of a pass: the file must be the one the first pass read.
    Stamp now;
    if (const int error = StampNow(now); error != 0) error_ = error;
    else if (!(now == opened_)) error_ = kChangedWhileRead;
  }
  return got;
}

codepage::TextEncoding EncodingOfText(text::TextSource& source) {
  codepage::EncodingCheck check;
  std::vector<char> chunk(text::CsvChunkBytes);
  source.Rewind();
  while (const std::size_t got = source.Read(chunk.data(), chunk.size())) check.Add({chunk.data(), got});
  source.Rewind();
  // After a read fault this judges only the bytes that came before it.
  return check.Encoding();
}

}  // namespace dos

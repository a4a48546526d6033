#pragma once
// A file read a chunk at a time as the text of a reader (text::TextSource,
// kits/text/csv_records.h): a large file of records is passed over, as
// often as the reader needs, without its whole text held. Opened as
// OpenFile opens (regular files only, never waited on), and no larger than
// a size given; a file that changes between the passes (its size or time
// of change) is a fault, since the passes would no longer agree.
#include <cstdint>
#include <string>

#include "kits/codepage/cp437.h"
#include "kits/dos/file_io.h"
#include "kits/text/csv_records.h"

namespace dos {

class FileTextSource : public text::TextSource {
 public:
  // 0, or why `path` cannot be read: an errno value, kNotRegularFile, or
  // EFBIG for a file larger than `maxBytes`.
  int Open(const std::string& path, std::int64_t maxBytes);
  void Rewind() override { offset_ = 0; }
  std::size_t Read(char* into, std::size_t most) override;
  // 0, or why a read failed: an errno value, EFBIG when the file grew past
  // `maxBytes`, kChangedWhileRead. A fault stays once it happened.
  int Error() const { return error_; }

 private:
  struct Stamp {
    std::int64_t size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0, changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const Stamp&) const = default;
  };
  int StampNow(Stamp& stamp) const;

  File file_;
  std::int64_t maxBytes_ = 0;
  std::int64_t offset_ = 0;
  Stamp opened_;
  int error_ = 0;
};

// What the text of `source` is written in (codepage::EncodingOf), from one
// pass over it a chunk at a time, for a screen that quotes it; the source
// is rewound before and after.
codepage::TextEncoding EncodingOfText(text::TextSource& source);

}  // namespace dos

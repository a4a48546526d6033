#pragma once
// The records of a text file of separated values, as lotteries, open-data
// portals, brokers and price sites publish them:
//
//   - the separator is whichever of comma, semicolon and tab stands most
//     often outside quotes on the first line, blanks and tabs at its end not
//     counted (so a comma file whose lines end in a tab stays a comma file);
//     on a tie the rarer mark wins (a semicolon line with decimal commas);
//   - a field may be quoted (a doubled quote inside stands for one) and then
//     holds separators and line ends;
//   - a leading UTF-8 byte order mark is passed over; lines end in CR LF, LF
//     or CR alone;
//   - blanks and tabs around a field are dropped; empty cells keep their
//     place, and a line of empty cells only (what a spreadsheet leaves below
//     its last row: ",,,," or ";;" or "","") is no record, like an empty line.
//
// The fields are views into the text wherever they stand in it whole; only
// a field with a doubled quote is copied. The text must outlive the records.
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace text {

char CsvSeparator(std::string_view text);

class CsvRecords {
 public:
  CsvRecords() = default;
  CsvRecords(CsvRecords&&) = default;
  CsvRecords& operator=(CsvRecords&&) = default;
  CsvRecords(const CsvRecords&) = delete;
  CsvRecords& operator=(const CsvRecords&) = delete;

  char separator = ',';
  // The line a quoted field opened on that the text ends inside (0 when
  // every quote is closed): the rest of the text went into that field.
  int unclosedQuoteLine = 0;

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  // The line record `r` starts on, from 1.
  int Line(std::size_t r) const { return records_[r].line; }
  std::span<const std::string_view> Fields(std::size_t r) const {
    return {cells_.data() + records_[r].first, records_[r].count};
  }
  std::size_t FieldCount(std::size_t r) const { return records_[r].count; }
  // Field `c` of record `r`, "" where the record is shorter.
  std::string_view Field(std::size_t r, std::size_t c) const {
    return c < records_[r].count ? cells_[records_[r].first + c] : std::string_view();
  }
  // The record as it stands in the text, without its line end.
  std::string_view Text(std::size_t r) const { return records_[r].text; }

 private:
  friend CsvRecords ReadCsvRecords(std::string_view text, char separator);
  struct Record {
    int line = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::string_view text;
  };
  std::vector<Record> records_;
  std::vector<std::string_view> cells_;
  std::deque<std::string> copies_;  // fields with doubled quotes, unescaped
};

// The records of a text one at a time, read as ReadCsvRecords reads them,
// holding only the current one: a large file read in several passes keeps
// no field of every row. The text must outlive the reader; the fields of a
// record are valid until the next Next.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text, char separator = 0);

  char separator() const { return separator_; }
  // Moves to the next record; false when the text has no more.
  bool Next();
  // The line the current record starts on, from 1.
  int Line() const { return recordLine_; }
  std::span<const std::string_view> Fields() const { return cells_; }
  std::size_t FieldCount() const { return cells_.size(); }
  // Field `c` of the current record, "" where the record is shorter.
  std::string_view Field(std::size_t c) const { return c < cells_.size() ? cells_[c] : std::string_view(); }
  // The record as it stands in the text, without its line end.
  std::string_view Text() const { return recordText_; }
  // The line a quoted field opened on that the text ends inside, once the
  // reading has come to it (0 when every quote so far is closed).
  int UnclosedQuoteLine() const { return unclosedQuoteLine_; }
  // Whether a field of the current record is a copy (a doubled quote
  // unescaped) rather than a view into the text.
  bool Copied(std::string_view field) const;

 private:
  std::string_view text_;
  char separator_ = ',';
  std::size_t at_ = 0;
  int line_ = 1;
  int recordLine_ = 0;
  std::string_view recordText_;
  int unclosedQuoteLine_ = 0;
  std::vector<std::string_view> cells_;
  std::deque<std::string> copies_;
};

// The records of `text`, split at `separator`, or at the one CsvSeparator
// finds when it is 0.
CsvRecords ReadCsvRecords(std::string_view text, char separator = 0);

}  // namespace text

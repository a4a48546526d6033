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
//
// A CsvReader also reads a text it is given in pieces (a TextSource: a file
// read a chunk at a time), holding only the records not yet passed: what it
// gives is what it gives for the whole text, wherever the pieces part it
// (inside a quoted field, between the CR and LF of a line end, inside the
// byte order mark).
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace text {

char CsvSeparator(std::string_view text);

// A text taken in pieces, from its first byte, as often as a reader passes
// over it.
class TextSource {
 public:
  virtual ~TextSource() = default;
  // Back to the first byte, for another pass.
  virtual void Rewind() = 0;
  // Up to `most` of the next bytes into `into`; how many, 0 at the end (and
  // once the reading failed, which the source itself then says).
  virtual std::size_t Read(char* into, std::size_t most) = 0;
  // The whole text, when it is in memory already: a reader then takes its
  // fields as views into it and copies nothing.
  virtual std::optional<std::string_view> Whole() const { return std::nullopt; }
};

// A text in memory as a source: given whole, or in pieces of `piece` bytes
// (what a reader does with a file read in chunks, shown on a small text).
class TextInMemory : public TextSource {
 public:
  explicit TextInMemory(std::string_view text, std::size_t piece = 0) : text_(text), piece_(piece) {}
  void Rewind() override { at_ = 0; }
  std::size_t Read(char* into, std::size_t most) override;
  std::optional<std::string_view> Whole() const override;

 private:
  std::string_view text_;
  std::size_t piece_ = 0;
  std::size_t at_ = 0;
};

// How many bytes a reader asks a source for at a time.
inline constexpr std::size_t CsvChunkBytes = 16u << 10;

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
// no field of every row. The text (or the source) must outlive the reader;
// the fields of a record are valid until the next Next.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text, char separator = 0);
  // The records of `source` from its first byte (it is rewound), asked for
  // `chunk` bytes at a time: only the bytes of the record being read and
  // one chunk are held (a record longer than a chunk is held whole).
  explicit CsvReader(TextSource& source, char separator = 0, std::size_t chunk = CsvChunkBytes);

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
  // Parses the record at at_ (a line of empty cells too): its fields into
  // cells_, at_ past its line end. Whether it holds any text; `end` gets
  // where its line end stands.
  bool ParseRecord(std::size_t& end);
  // Whether the record that ends at `end` may go on in bytes not read yet.
  bool MayGoOn(std::size_t end) const;
  // Drops the bytes before `keep` and reads more after the others: at
  // least a chunk, and as many as are held, so that a long record is read
  // in a number of steps that grows with the log of its length.
  void ReadMore(std::size_t keep);

  std::string_view text_;  // the whole text, or the bytes of the source held
  TextSource* source_ = nullptr;
  std::string held_;  // the bytes of the source not yet passed
  std::size_t chunk_ = CsvChunkBytes;
  bool ended_ = true;  // the source has no more bytes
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

/*
 * Splits separated text into records of trimmed cells, from text held whole or from a source read
 * in pieces. CsvReader::Next drives the work: ReadMore fills the buffer, ParseRecord cuts one
 * record at at_, and MayGoOn tells whether it must be cut again with more text. Cells are views
 * into the text, or into copies_ where the characters had to change, and last only until the
 * following Next. ReadCsvRecords runs a reader to the end and keeps such copies itself, while its
 * other cells still point into the caller's text.
 */
#include "kits/text/csv_records.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "kits/text/trim.h"

namespace text {
namespace {

// Left in place, the mark would become part of the first cell and hide a quote that opens it.
std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

bool LineEnd(char c) { return c == '\n' || c == '\r'; }

// Whether the first line of `text` ends in it: a line end outside quotes.
bool FirstLineEnds(std::string_view text) {
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    else if (!quoted && LineEnd(c)) return true;
  }
  return false;
}

}  // namespace

std::size_t TextInMemory::Read(char* into, std::size_t most) {
  std::size_t n = std::min(most, text_.size() - at_);
  if (piece_ > 0) n = std::min(n, piece_);
  text_.copy(into, n, at_);
  at_ += n;
  return n;
}

std::optional<std::string_view> TextInMemory::Whole() const {
  if (piece_ > 0) return std::nullopt;
  return text_;
}

char CsvSeparator(std::string_view text) {
  text = WithoutByteOrderMark(text);
  int comma = 0, semicolon = 0, tab = 0;
  int trailingTabs = 0;  // tabs since the last character that is not a blank
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (LineEnd(c)) break;
    comma += c == ',';
    semicolon += c == ';';
    if (c == '\t') {
      ++tab;
      ++trailingTabs;
    } else if (c != ' ') {
      trailingTabs = 0;
    }
  }
  // Tabs at the end of the line separate nothing: a,b followed by two tabs counts one comma and 2
  // - 2 = 0 tabs, so the comma wins.
  tab -= trailingTabs;
  // Ties go to the tab, then the semicolon; a line with none of the three gets the comma.
  if (tab > 0 && tab >= comma && tab >= semicolon) return '\t';
  if (semicolon > 0 && semicolon >= comma) return ';';
  return ',';
}

CsvReader::CsvReader(std::string_view whole, char separatorGiven) : text_(WithoutByteOrderMark(whole)) {
  separator_ = separatorGiven != 0 ? separatorGiven : CsvSeparator(text_);
}

CsvReader::CsvReader(TextSource& source, char separatorGiven, std::size_t chunk) {
  source.Rewind();
  if (const std::optional<std::string_view> whole = source.Whole()) {
    text_ = WithoutByteOrderMark(*whole);
    separator_ = separatorGiven != 0 ? separatorGiven : CsvSeparator(text_);
    return;
  }
  source_ = &source;
  // A chunk of 0 would ask for no bytes, and the empty read would be taken for the end.
  chunk_ = std::max<std::size_t>(chunk, 1);
  ended_ = false;
  // Enough for the byte order mark, and the first line whole when the
  // separator is to be told from it.
  while (!ended_ && (text_.size() < 3 || (separatorGiven == 0 && !FirstLineEnds(text_)))) ReadMore(0);
  // ReadMore sets text_ to all of held_, so the mark is skipped by position, not cut from the
  // view.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
  separator_ = separatorGiven != 0 ? separatorGiven : CsvSeparator(text_);
}

void CsvReader::ReadMore(std::size_t keep) {
  held_.erase(0, keep);
  at_ -= std::min(at_, keep);
  const std::size_t have = held_.size();
  // Asking for at least as much as is held doubles the buffer for a long record: with chunk 4 and
  // 10 bytes kept, 10 more are asked for. This limits how often the record is parsed again.
  const std::size_t want = std::max(chunk_, have);
  held_.resize(have + want);
  const std::size_t got = source_->Read(held_.data() + have, want);
  held_.resize(have + got);
  if (got == 0) ended_ = true;
  text_ = held_;
}

bool CsvReader::MayGoOn(std::size_t end) const {
  if (ended_) return false;
  // A line end not yet read, or a CR whose LF may be the next byte.
  return end >= text_.size() || (text_[end] == '\r' && end + 1 >= text_.size());
}

bool CsvReader::Next() {
  for (;;) {
    cells_.clear();
    copies_.clear();
    if (at_ >= text_.size() && !ended_) ReadMore(at_);
    if (at_ >= text_.size()) return false;
    const std::size_t start = at_;
    // ParseRecord moves both on even when the record turns out cut short; without putting them
    // back, its lines would be counted twice.
    const int startLine = line_, unclosedBefore = unclosedQuoteLine_;
    std::size_t end = 0;
    const bool anyText = ParseRecord(end);
    if (MayGoOn(end)) {
      // Read again from its start once more of it is held.
      at_ = start;
      line_ = startLine;
      unclosedQuoteLine_ = unclosedBefore;
      ReadMore(start);
      continue;
    }
    if (anyText) return true;
  }
}

bool CsvReader::ParseRecord(std::size_t& recordEnd) {
  const std::string_view text = text_;
  const char separator = separator_;
  const std::size_t n = text.size();
  std::size_t& i = at_;
  int& line = line_;
  {
    recordLine_ = line;
    const std::size_t recordStart = i;
    bool anyText = false;
    // One field per turn, until the line ends outside quotes.
    for (;;) {
      std::size_t at = i;
      while (at < n && IsBlank(text[at]) && text[at] != separator) ++at;
      std::string_view field;
      if (at < n && text[at] == '"') {
        const int openLine = line;
        std::size_t from = at + 1;
        std::size_t end = from;
        bool doubled = false;
        bool closed = false;
        while (end < n) {
          if (text[end] == '"') {
            if (end + 1 < n && text[end + 1] == '"') {
              doubled = true;
              end += 2;
              continue;
            }
            closed = true;
            break;
          }
          // CR LF inside quotes counts once, at the LF; a lone CR counts by itself.
          if (text[end] == '\n' || (text[end] == '\r' && (end + 1 >= n || text[end + 1] != '\n'))) ++line;
          ++end;
        }
        field = text.substr(from, end - from);
        if (!closed) unclosedQuoteLine_ = openLine;
        i = closed ? end + 1 : end;
        // Text after the closing quote belongs to the field (blanks aside).
        std::size_t tail = i;
        while (tail < n && text[tail] != separator && !LineEnd(text[tail])) ++tail;
        const std::string_view after = TrimmedRight(text.substr(i, tail - i));
        if (doubled || !after.empty()) {
          std::string copy;
          copy.reserve(field.size() + after.size());
          for (std::size_t k = 0; k < field.size(); ++k) {
            // For a""b the first quote is copied and the second skipped, giving a"b.
            copy += field[k];
            if (field[k] == '"' && k + 1 < field.size() && field[k + 1] == '"') ++k;
          }
          copy += after;
          // copies_ must keep its elements in place as it grows, since cells_ holds views into
          // them.
          copies_.push_back(std::move(copy));
          field = copies_.back();
        }
        field = Trimmed(field);
        i = tail;
      } else {
        std::size_t end = i;
        while (end < n && text[end] != separator && !LineEnd(text[end])) ++end;
        // A quote that is not first in the cell is plain text here and does not shield a
        // separator.
        field = Trimmed(text.substr(i, end - i));
        i = end;
      }
      // A cell of separators and blanks only is empty too: a spreadsheet
      // saved with another separator leaves ";;" rows in a comma file.
      if (!anyText)
        for (const char c : field)
          if (c != ',' && c != ';' && c != '\t' && c != ' ') {
            anyText = true;
            break;
          }
      cells_.push_back(field);
      if (i < n && text[i] == separator) {
        // A separator at the end of the line still opens one more, empty cell: "a," gives two.
        ++i;
        continue;
      }
      break;
    }
    recordText_ = text.substr(recordStart, i - recordStart);
    recordEnd = i;
    // Past one line end (CR LF counts once).
    if (i < n) {
      if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      ++i;
      ++line;
    }
    return anyText;
  }
}

bool CsvReader::Copied(std::string_view field) const {
  // std::less orders pointers into unrelated buffers too, which the plain < does not promise.
  const std::less<const char*> before;
  return before(field.data(), text_.data()) || before(text_.data() + text_.size(), field.data());
}

CsvRecords ReadCsvRecords(std::string_view whole, char separatorGiven) {
  CsvReader reader(whole, separatorGiven);
  CsvRecords out;
  out.separator = reader.separator();
  while (reader.Next()) {
    CsvRecords::Record record;
    record.line = reader.Line();
    // Cells of all records lie in one list: after a first record of 3 cells, the next has first 3.
    record.first = static_cast<std::uint32_t>(out.cells_.size());
    record.count = static_cast<std::uint32_t>(reader.FieldCount());
    record.text = reader.Text();
    for (const std::string_view field : reader.Fields()) {
      if (reader.Copied(field)) {
        // The reader drops its copies at the following Next, so the text is copied again and the
        // view taken from out.copies_.
        out.copies_.emplace_back(field);
        out.cells_.push_back(out.copies_.back());
      } else {
        out.cells_.push_back(field);
      }
    }
    out.records_.push_back(record);
  }
  out.unclosedQuoteLine = reader.UnclosedQuoteLine();
  return out;
}

}  // namespace text

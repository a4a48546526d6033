// The shared reading layer on any bytes: the CSV records of a text, each
// field taken as a date in both slash orders and as a header word, and the
// faults of its rows summed up; and the records read again in pieces.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kits/text/csv_records.h"
#include "kits/text/date_text.h"
#include "kits/text/header_words.h"
#include "kits/text/row_faults.h"

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const text::CsvRecords records = text::ReadCsvRecords(input);
  if (records.separator != ',' && records.separator != ';' && records.separator != '\t') std::abort();
  text::RowFaults faults;
  text::SlashOrderCheck order;
  int previousLine = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    // Records go down the text, each with some text in it.
    if (records.Line(r) <= previousLine) std::abort();
    previousLine = records.Line(r);
    if (records.Fields(r).size() != records.FieldCount(r) || records.FieldCount(r) == 0) std::abort();
    bool any = false;
    for (const std::string_view field : records.Fields(r)) {
      if (!field.empty() && (Blank(field.front()) || Blank(field.back()))) std::abort();
      any = any || field.find_first_not_of(",;\t ") != std::string_view::npos;
      const text::DateParts parts = text::SplitDateText(field);
      order.Note(parts, records.Line(r));
      for (const text::SlashOrder o : {text::SlashOrder::MonthFirst, text::SlashOrder::DayFirst})
        if (const auto date = text::DateOf(parts, o); date && !text::IsRealDate(*date)) std::abort();
      for (const char c : text::HeaderKey(field))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) std::abort();
      faults.Add(records.Line(r), field.substr(0, 1), field);
    }
    if (!any) std::abort();
    if (records.Field(r, records.FieldCount(r)) != std::string_view()) std::abort();
  }
  int counted = 0;
  for (const text::RowFaults::Group& g : faults.Groups()) counted += g.count;
  if (counted != faults.Rows() || faults.Lines().size() != faults.Groups().size()) std::abort();
  static_cast<void>(order.Result());
  // The same records read in pieces (their size from the first byte), as a
  // file is read a chunk at a time.
  text::TextInMemory pieces(input, size > 0 ? 1 + data[0] % 7 : 1);
  text::CsvReader reader(pieces, 0, size > 1 ? 1 + data[1] % 5 : 1);
  if (reader.separator() != records.separator) std::abort();
  std::size_t r = 0;
  for (; reader.Next(); ++r) {
    if (r >= records.size() || reader.Line() != records.Line(r) || reader.Text() != records.Text(r) ||
        reader.FieldCount() != records.FieldCount(r))
      std::abort();
    for (std::size_t c = 0; c < reader.FieldCount(); ++c)
      if (reader.Field(c) != records.Field(r, c)) std::abort();
  }
  if (r != records.size() || reader.UnclosedQuoteLine() != records.unclosedQuoteLine) std::abort();
  return 0;
}

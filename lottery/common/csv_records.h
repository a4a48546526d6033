#pragma once
// The records of a comma-separated text file as lotteries and open-data
// portals publish them: a field may be quoted (a doubled quote inside stands
// for one) and may then hold separators and line ends.
#include <string>
#include <string_view>
#include <vector>

namespace lottery {

struct CsvRecord {
  int line = 0;  // the line the record starts on, from 1
  std::vector<std::string> fields;  // blanks around each field dropped
  // The line a quoted field opened on that the text ends inside (0 when
  // every quote is closed); only the last record can have one.
  int unclosedQuoteLine = 0;
};

// The separator of the file: whichever of comma, semicolon and tab appears
// most often outside quotes on the first line (comma when none does).
char CsvSeparator(std::string_view text);

// Every record of `text` with its line number. A leading UTF-8 byte order
// mark is passed over; lines end in CR LF, LF or CR; empty lines, and
// lines of separators only (what a spreadsheet leaves after its last row),
// are no records.
std::vector<CsvRecord> SplitCsv(std::string_view text);

}  // namespace lottery

// Reading a price file: its separator, header or classic line, date form,
// decimal mark, and each line's values or the reason it is refused.
#include "stock/common/price_file.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "stock/common/number_text.h"

namespace stock {

namespace {

constexpr int kColumnCount = 7;
constexpr std::size_t kPreviewLines = 5;
constexpr std::size_t kShownText = 40;

std::string Lowered(std::string_view text) {
  std::string out;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The column a header field names, or nothing.
std::optional<PriceColumn> ColumnNamed(std::string_view field) {
  struct Name {
    const char* name;
    PriceColumn column;
  };
  static constexpr Name kNames[] = {
      {"date", PriceColumn::Date},          {"day", PriceColumn::Date},
      {"tradedate", PriceColumn::Date},     {"tradingdate", PriceColumn::Date},
      {"timestamp", PriceColumn::Date},
      {"open", PriceColumn::Open},          {"openprice", PriceColumn::Open},
      {"high", PriceColumn::High},          {"highprice", PriceColumn::High},
      {"low", PriceColumn::Low},            {"lowprice", PriceColumn::Low},
      {"close", PriceColumn::Close},        {"closelast", PriceColumn::Close},
      {"closeprice", PriceColumn::Close},   {"closingprice", PriceColumn::Close},
      {"last", PriceColumn::Close},         {"price", PriceColumn::Close},
      {"adjclose", PriceColumn::AdjClose},  {"adjustedclose", PriceColumn::AdjClose},
      {"volume", PriceColumn::Volume},      {"vol", PriceColumn::Volume},
  };
  const std::string key = Lowered(field);
  for (const Name& n : kNames)
    if (key == n.name) return n.column;
  return std::nullopt;
}

// Digits only, and how many.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int DigitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

// The date part of a field: a time of day after a blank or a "T" goes.
std::string_view DatePart(std::string_view text) {
  std::size_t blank = text.find(' ');
  if (blank != std::string_view::npos) text = text.substr(0, blank);
  std::size_t t = text.find('T');
  if (t != std::string_view::npos && t >= 8) text = text.substr(0, t);
  return text;
}

// Three parts around two equal separators, or nothing.
std::optional<std::array<std::string_view, 3>> ThreeParts(std::string_view text, char separator) {
  std::size_t a = text.find(separator);
  if (a == std::string_view::npos) return std::nullopt;
  std::size_t b = text.find(separator, a + 1);
  if (b == std::string_view::npos || text.find(separator, b + 1) != std::string_view::npos) return std::nullopt;
  std::array<std::string_view, 3> parts{text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1)};
  for (std::string_view p : parts)
    if (!AllDigits(p)) return std::nullopt;
  return parts;
}

// The form a date field has, before the slash order is known.
DateForm ShapeOf(std::string_view field) {
  std::string_view text = DatePart(field);
  if (text.size() == 8 && AllDigits(text)) return DateForm::Compact;
  for (char separator : {'-', '/'}) {
    auto parts = ThreeParts(text, separator);
    if (parts && (*parts)[0].size() == 4 && (*parts)[1].size() <= 2 && (*parts)[2].size() <= 2)
      return DateForm::IsoDashes;
  }
  auto dots = ThreeParts(text, '.');
  if (dots && (*dots)[0].size() <= 2 && (*dots)[1].size() <= 2 && ((*dots)[2].size() == 4 || (*dots)[2].size() == 2))
    return DateForm::DayMonthDots;
  auto slashes = ThreeParts(text, '/');
  if (slashes && (*slashes)[0].size() <= 2 && (*slashes)[1].size() <= 2 &&
      ((*slashes)[2].size() == 4 || (*slashes)[2].size() == 2))
    return DateForm::MonthDaySlash;
  return DateForm::Unknown;
}

int YearOf(std::string_view digits, int currentYear) {
  int value = DigitsValue(digits);
  return digits.size() == 2 ? FullYear(value, currentYear) : value;
}

std::string Shown(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, kShownText)) out += (c == '\t') ? ' ' : (static_cast<unsigned char>(c) < 0x20 ? '?' : c);
  if (text.size() > kShownText) out += "...";
  return out;
}

// The volume: a number, maybe with K, M or B after it (thousands, millions,
// billions), never below 0.
std::optional<double> ReadVolume(std::string_view text, char decimalMark) {
  std::string kept;
  for (char c : text)
    if (c != ' ') kept += c;
  if (kept.empty()) return 0.0;
  double factor = 1;
  char last = static_cast<char>(std::toupper(static_cast<unsigned char>(kept.back())));
  if (last == 'K' || last == 'M' || last == 'B') {
    factor = last == 'K' ? 1e3 : last == 'M' ? 1e6 : 1e9;
    kept.pop_back();
  }
  std::optional<double> value = ReadFileNumber(kept, decimalMark);
  if (!value || *value < 0) return std::nullopt;
  return *value * factor;
}

struct Line {
  int number;
  std::string_view text;
};

// The lines that hold something. A line of empty cells only (",,,,", as a
// spreadsheet saves the rows below its last day) is passed over like a
// blank one; a file whose lines end in CR alone is split at the CRs.
std::vector<Line> LinesOf(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const char lineEnd = text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos
                               ? '\r'
                               : '\n';
  std::vector<Line> lines;
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find(lineEnd, pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t\r,;\"") != std::string_view::npos) lines.push_back({number, line});
    if (end == text.size()) break;
    pos = end + 1;
  }
  return lines;
}

char SeparatorOf(std::string_view line) {
  int comma = 0, semicolon = 0, tab = 0;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    comma += c == ',';
    semicolon += c == ';';
    tab += c == '\t';
  }
  if (tab > 0) return '\t';
  return semicolon > comma ? ';' : ',';
}

}  // namespace

const char* ColumnName(PriceColumn column) {
  static constexpr const char* kNames[kColumnCount] = {"Date", "Open", "High", "Low", "Close", "Adj Close", "Volume"};
  return kNames[static_cast<int>(column)];
}

const char* DateFormText(DateForm form) {
  switch (form) {
    case DateForm::IsoDashes: return "YYYY-MM-DD";
    case DateForm::Compact: return "YYYYMMDD";
    case DateForm::DayMonthDots: return "DD.MM.YYYY";
    case DateForm::MonthDaySlash: return "MM/DD/YYYY";
    case DateForm::DayMonthSlash: return "DD/MM/YYYY";
    case DateForm::Unknown: break;
  }
  return "unknown";
}

std::optional<CalendarDate> ReadFileDate(std::string_view field, DateForm form, int currentYear) {
  std::string_view text = DatePart(field);
  CalendarDate date;
  if (form == DateForm::Compact) {
    if (text.size() != 8 || !AllDigits(text)) return std::nullopt;
    date = {DigitsValue(text.substr(0, 4)), DigitsValue(text.substr(4, 2)), DigitsValue(text.substr(6, 2))};
  } else {
    if (ShapeOf(text) != (form == DateForm::DayMonthSlash ? DateForm::MonthDaySlash : form)) return std::nullopt;
    char separator = form == DateForm::DayMonthDots ? '.' : form == DateForm::IsoDashes
                                                                ? (text.find('-') != std::string_view::npos ? '-' : '/')
                                                                : '/';
    auto parts = ThreeParts(text, separator);
    if (!parts) return std::nullopt;
    const auto& p = *parts;
    switch (form) {
      case DateForm::IsoDashes: date = {DigitsValue(p[0]), DigitsValue(p[1]), DigitsValue(p[2])}; break;
      case DateForm::DayMonthDots:
      case DateForm::DayMonthSlash: date = {YearOf(p[2], currentYear), DigitsValue(p[1]), DigitsValue(p[0])}; break;
      case DateForm::MonthDaySlash: date = {YearOf(p[2], currentYear), DigitsValue(p[0]), DigitsValue(p[1])}; break;
      default: return std::nullopt;
    }
  }
  if (!IsCalendarDate(date)) return std::nullopt;
  return date;
}

std::optional<double> ReadFileNumber(std::string_view text, char decimalMark) {
  const char thousands = decimalMark == '.' ? ',' : '.';
  std::string kept;
  for (char c : text)
    if (c != ' ' && c != '\'') kept += c;
  std::size_t i = 0;
  std::string clean;
  if (i < kept.size() && (kept[i] == '-' || kept[i] == '+')) clean += kept[i++];
  if (i < kept.size() && kept[i] == '$') ++i;
  // The whole part: plain digits, or groups of three after the first.
  std::string whole;
  std::size_t group = 0;
  bool grouped = false;
  for (; i < kept.size() && kept[i] != decimalMark; ++i) {
    char c = kept[i];
    if (c >= '0' && c <= '9') {
      whole += c;
      ++group;
    } else if (c == thousands && !whole.empty() && (grouped ? group == 3 : group <= 3)) {
      grouped = true;
      group = 0;
    } else {
      return std::nullopt;
    }
  }
  if (grouped && group != 3) return std::nullopt;
  std::string fraction;
  if (i < kept.size()) {  // the decimal mark
    for (++i; i < kept.size(); ++i) {
      if (kept[i] < '0' || kept[i] > '9') return std::nullopt;
      fraction += kept[i];
    }
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  clean += (whole.empty() ? "0" : whole) + "." + fraction;
  // Read as a typed field is read, so the same text gives the same single.
  return ValueOfText(clean);
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  bool wasQuoted = false;
  auto finish = [&] {
    if (!wasQuoted) {
      std::size_t first = field.find_first_not_of(" \t");
      field = first == std::string::npos ? std::string() : field.substr(first, field.find_last_not_of(" \t") - first + 1);
    }
    fields.push_back(field);
    field.clear();
    wasQuoted = false;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && field.find_first_not_of(" \t") == std::string::npos) {
      field.clear();
      quoted = wasQuoted = true;
    } else if (c == separator) {
      finish();
    } else if (!wasQuoted) {
      field += c;
    }
  }
  finish();
  return fields;
}

std::string RefusedSummary(const std::vector<RefusedLine>& refused, std::size_t shown) {
  if (refused.empty()) return "";
  std::string text = std::to_string(refused.size()) + (refused.size() == 1 ? " line cannot" : " lines cannot") +
                     " be read: ";
  for (std::size_t i = 0; i < refused.size() && i < shown; ++i) {
    if (i > 0) text += ", ";
    text += "line " + std::to_string(refused[i].line) + " (" + refused[i].reason + ")";
  }
  if (refused.size() > shown) text += ", ...";
  return text;
}

bool ReadPriceFile(std::string_view text, int currentYear, DateForm dateOrder, PriceFile& file, std::string& error) {
  file = PriceFile{};
  const std::vector<Line> lines = LinesOf(text);
  if (lines.empty()) {
    error = "the file holds no lines";
    return false;
  }
  for (std::size_t i = 0; i < lines.size() && i < kPreviewLines; ++i)
    file.firstLines.emplace_back(lines[i].number, std::string(lines[i].text));

  file.separator = SeparatorOf(lines[0].text);
  const std::vector<std::string> first = SplitFields(lines[0].text, file.separator);
  for (std::size_t f = 0; f < first.size(); ++f) {
    std::optional<PriceColumn> column = ColumnNamed(first[f]);
    if (column && file.columns[static_cast<int>(*column)] < 0) {
      file.columns[static_cast<int>(*column)] = static_cast<int>(f);
      file.headed = true;
    }
  }
  std::size_t dataFrom = 1;
  if (file.headed) {
    file.fieldCount = static_cast<int>(first.size());
    for (PriceColumn needed : {PriceColumn::Date, PriceColumn::Close}) {
      if (!file.Has(needed)) {
        error = std::string("the header names no ") + ColumnName(needed) + " column";
        return false;
      }
    }
    if (lines.size() == 1) {
      error = "the file holds its header line and no days";
      return false;
    }
  } else if (first.size() == 5 && ShapeOf(first[0]) != DateForm::Unknown) {
    const int classic[kColumnCount] = {0, -1, 1, 2, 3, -1, 4};
    std::copy(std::begin(classic), std::end(classic), file.columns);
    file.fieldCount = 5;
    dataFrom = 0;
  } else {
    error = "the first line names no columns (Date, High, Low, Close, Volume) and is not a line of the form "
            "date,high,low,close,volume";
    return false;
  }

  // The date form: that of the first date that has one; the slash order
  // from the parts above 12.
  const int dateColumn = file.Column(PriceColumn::Date);
  bool firstOver12 = false, secondOver12 = false;
  int firstOver12Line = 0, secondOver12Line = 0;
  for (std::size_t i = dataFrom; i < lines.size(); ++i) {
    std::vector<std::string> fields = SplitFields(lines[i].text, file.separator);
    if (dateColumn >= static_cast<int>(fields.size())) continue;
    const std::string& field = fields[static_cast<size_t>(dateColumn)];
    DateForm shape = ShapeOf(field);
    if (file.dateForm == DateForm::Unknown) file.dateForm = shape;
    if (shape != DateForm::MonthDaySlash || file.dateForm != DateForm::MonthDaySlash) continue;
    auto parts = ThreeParts(DatePart(field), '/');
    if (DigitsValue((*parts)[0]) > 12 && !firstOver12) {
      firstOver12 = true;
      firstOver12Line = lines[i].number;
    }
    if (DigitsValue((*parts)[1]) > 12 && !secondOver12) {
      secondOver12 = true;
      secondOver12Line = lines[i].number;
    }
  }
  if (file.dateForm == DateForm::Unknown) {
    error = "no line has a date in a known form (YYYY-MM-DD, YYYYMMDD, DD.MM.YYYY, MM/DD/YYYY or DD/MM/YYYY)";
    return false;
  }
  if (file.dateForm == DateForm::MonthDaySlash) {
    if (dateOrder == DateForm::MonthDaySlash || dateOrder == DateForm::DayMonthSlash) {
      file.dateForm = dateOrder;
    } else if (firstOver12 && secondOver12) {
      error = "the dates fit neither month/day/year nor day/month/year (line " + std::to_string(firstOver12Line) +
              " has a first part above 12, line " + std::to_string(secondOver12Line) + " a second part above 12)";
      return false;
    } else if (firstOver12) {
      file.dateForm = DateForm::DayMonthSlash;
    } else if (!secondOver12) {
      file.datesAmbiguous = true;
    }
  }

  // The decimal mark: a comma only in files not separated by commas whose
  // prices put a comma last.
  if (file.separator != ',') {
    for (std::size_t i = dataFrom; i < lines.size() && file.decimalMark == '.'; ++i) {
      std::vector<std::string> fields = SplitFields(lines[i].text, file.separator);
      for (PriceColumn c : {PriceColumn::High, PriceColumn::Low, PriceColumn::Close}) {
        int f = file.Column(c);
        if (f < 0 || f >= static_cast<int>(fields.size())) continue;
        const std::string& v = fields[static_cast<size_t>(f)];
        std::size_t comma = v.rfind(',');
        if (comma != std::string::npos && (v.rfind('.') == std::string::npos || v.rfind('.') < comma))
          file.decimalMark = ',';
      }
    }
  }

  for (std::size_t i = dataFrom; i < lines.size(); ++i) {
    const Line& line = lines[i];
    std::vector<std::string> fields = SplitFields(line.text, file.separator);
    auto refuse = [&](std::string reason) { file.refused.push_back({line.number, Shown(line.text), std::move(reason)}); };
    auto field = [&](PriceColumn c) -> const std::string* {
      int f = file.Column(c);
      return f >= 0 && f < static_cast<int>(fields.size()) ? &fields[static_cast<size_t>(f)] : nullptr;
    };
    const std::string* dateField = field(PriceColumn::Date);
    if (!dateField) {
      refuse("it has no date");
      continue;
    }
    std::optional<CalendarDate> date = ReadFileDate(*dateField, file.dateForm, currentYear);
    if (!date) {
      refuse("\"" + Shown(*dateField) + "\" is no date of the form " + DateFormText(file.dateForm));
      continue;
    }
    PriceRow row;
    row.line = line.number;
    row.date = *date;
    bool readable = true;
    auto price = [&](PriceColumn c, std::optional<double>& out) {
      if (!readable || !file.Has(c)) return;
      const std::string* f = field(c);
      out = f ? ReadFileNumber(*f, file.decimalMark) : std::nullopt;
      if (!out) {
        refuse(std::string("the ") + Lowered(ColumnName(c)) + " \"" + (f ? Shown(*f) : std::string()) +
               "\" is no number");
        readable = false;
      }
    };
    std::optional<double> close;
    price(PriceColumn::Close, close);
    price(PriceColumn::High, row.high);
    price(PriceColumn::Low, row.low);
    if (!readable) continue;
    row.close = *close;
    if (file.Has(PriceColumn::Volume)) {
      const std::string* f = field(PriceColumn::Volume);
      std::optional<double> volume = f ? ReadVolume(*f, file.decimalMark) : std::optional<double>(0.0);
      if (!volume) {
        refuse("the volume \"" + Shown(*f) + "\" is no number of shares");
        continue;
      }
      row.volume = *volume;
    }
    file.rows.push_back(row);
  }
  return true;
}

}  // namespace stock

/*
 * Text is split into records in one pass over its characters, after the separator has been chosen
 * from the first line. SplitCsv keeps the open field, the open record and a quote state;
 * separators close the field, line ends close the record, and inside quotes both are ordinary
 * text. Line numbers count physical lines, so a record after a multi-line quoted field still
 * reports where it starts.
 */
#include "lottery/common/csv_records.h"

namespace lottery {
namespace {

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

// This runs on the finished field, so blanks just inside quotes are dropped as well.
void TrimBlanks(std::string& field) {
  const auto first = field.find_first_not_of(" \t");
  if (first == std::string::npos) {
    field.clear();
    return;
  }
  field.erase(0, first);
  field.erase(field.find_last_not_of(" \t") + 1);
}

}  // namespace

char CsvSeparator(std::string_view text) {
  text = WithoutByteOrderMark(text);
  int comma = 0, semicolon = 0, tab = 0;
  bool quoted = false;
  for (const char c : text) {
    // A doubled quote flips the state twice and so leaves it unchanged.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    comma += c == ',';
    semicolon += c == ';';
    tab += c == '\t';
  }
  // Ties favour comma, then semicolon: "a;b,c" is split at the comma, "a;b;c,d" at the semicolons.
  if (semicolon > comma && semicolon >= tab) return ';';
  if (tab > comma && tab > semicolon) return '\t';
  return ',';
}

std::vector<CsvRecord> SplitCsv(std::string_view text) {
  text = WithoutByteOrderMark(text);
  const char separator = CsvSeparator(text);
  std::vector<CsvRecord> records;
  CsvRecord record;
  std::string field;
  bool quoted = false;     // inside a quoted part
  bool anyText = false;    // some field of the record holds text or quotes
  bool fieldQuoted = false;
  int line = 1;
  int quoteLine = 0;       // where the open quoted part began
  record.line = 1;

  auto endField = [&] {
    TrimBlanks(field);
    // A quoted empty field counts as content, so a line holding just "" is kept while ";;" is
    // dropped.
    if (!field.empty() || fieldQuoted) anyText = true;
    record.fields.push_back(std::move(field));
    field.clear();
    fieldQuoted = false;
  };
  auto endRecord = [&] {
    endField();
    if (anyText) records.push_back(std::move(record));
    record = CsvRecord{};
    anyText = false;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        // CR LF inside quotes is counted once, at its LF.
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
        field += c;
      }
      continue;
    }
    if (c == '"') {
      // A quote opens a quoted part where the field starts (blanks aside).
      if (field.find_first_not_of(" \t") == std::string::npos && !fieldQuoted) {
        field.clear();
        fieldQuoted = true;
        quoted = true;
        quoteLine = line;
      } else {
        // Elsewhere a quote is plain text, as in 5" disc, and so is one that follows a closed
        // quoted part.
        field += c;
      }
    } else if (c == separator) {
      endField();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRecord();
      record.line = ++line;
    } else {
      field += c;
    }
  }
  // The last line may lack a line end. Testing record.fields keeps a final "a," whose second field
  // is empty.
  if (!field.empty() || fieldQuoted || !record.fields.empty()) {
    if (quoted) record.unclosedQuoteLine = quoteLine;
    endRecord();
  }
  return records;
}

}  // namespace lottery

#pragma once
// The pieces of the command forms' tables and CSV output: a text padded to
// its column, whole numbers with thousands marks, words wrapped to a width,
// and a CSV field or number as a spreadsheet reads it back.
#include <cstddef>
#include <string>

namespace text {

std::string Pad(const std::string& text, int width);    // left-aligned, blanks after
std::string Right(const std::string& text, int width);  // right-aligned, blanks before

// 16800 -> "16,800"
std::string Thousands(long long value);

// The words of `text` in lines of at most `width` columns (a word longer
// than that stands alone), each line ended by a line end.
std::string Wrap(const std::string& text, std::size_t width = 80);

// `text` with the blanks at the end of each of its lines dropped.
std::string WithoutTrailingBlanks(const std::string& text);

// A text field, quoted when it holds a comma, a quote or a line end (a
// quote inside doubled).
std::string CsvField(const std::string& text);
// A figure with ten significant digits: "0.2354452694", "16800".
std::string CsvNumber(double value);

}  // namespace text

/*
 * Builds the printout as one growing string while counting the lines used on the current page.
 * Line, BeginTable, Row and the public Rule ask Room first and call BreakPage when too little is
 * left. Within a table they also leave one line free, which the bottom rule takes in EndTable or
 * BreakPage. Calls must run BeginTable, then rows and rules, then EndTable, because the column
 * list and the in-table flag steer every break.
 */
#include "stock/tickprint/sheet_pages.h"

#include "stock/common/number_text.h"

namespace stock {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kPageEnd = "\f\r\n";
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';

std::string Fitted(const std::string& text, const SheetColumn& column) {
  const std::size_t width = static_cast<std::size_t>(column.width);
  if (!column.right || text.size() >= width) return PadTo(text, width);
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

SheetPages::SheetPages(int pageLines, std::string continued)
    : pageLines_(pageLines), continued_(std::move(continued)) {}

// With 60 lines a page, an empty page has room for 59.
int SheetPages::Room() const { return pageLines_ - 1 - onPage_; }

void SheetPages::Line(const std::string& text) {
  if (Room() < 1) BreakPage();
  text_ += text + kLineEnd;
  ++onPage_;
}

std::string SheetPages::Rule(const char* left, const char* junction, const char* right) const {
  std::string line = left;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) line += junction;
    line += std::string(static_cast<std::size_t>(columns_[i].width), kHorizontal);
  }
  return line + right;
}

std::string SheetPages::Cells(const std::vector<std::string>& cells) const {
  std::string line(1, kVertical);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    // Missing cells are printed blank and surplus ones are dropped.
    line += Fitted(i < cells.size() ? cells[i] : std::string(), columns_[i]);
    line += kVertical;
  }
  return line;
}

void SheetPages::TableHead() {
  std::vector<std::string> heads;
  for (const SheetColumn& c : columns_) heads.push_back(c.heading);
  text_ += Rule("\xDA", "\xC2", "\xBF") + kLineEnd;
  text_ += Cells(heads) + kLineEnd;
  text_ += Rule("\xC3", "\xC5", "\xB4") + kLineEnd;
  // Counted here by hand: going through Line could start another break in the middle of the heads.
  onPage_ += 3;
}

void SheetPages::BreakPage() {
  // Not counted, since the count restarts at once for the new page.
  if (inTable_) text_ += Rule("\xC0", "\xC1", "\xD9") + kLineEnd;
  text_ += kPageEnd;
  ++page_;
  onPage_ = 0;
  text_ += continued_ + " (page " + std::to_string(page_) + ")" + kLineEnd + kLineEnd;
  onPage_ += 2;
  if (inTable_) TableHead();
}

void SheetPages::BeginTable(const std::string& title, const std::vector<SheetColumn>& columns) {
  columns_ = columns;
  // This runs before inTable_ is set, so a break here draws neither a bottom rule nor heads.
  if (Room() < 5 + (title.empty() ? 0 : 1)) BreakPage();  // the title, the heads, a row and the bottom rule
  if (!title.empty()) Line(title);
  inTable_ = true;
  TableHead();
}

void SheetPages::Row(const std::vector<std::string>& cells) {
  if (Room() < 2) BreakPage();  // the row and the bottom rule
  text_ += Cells(cells) + kLineEnd;
  ++onPage_;
}

void SheetPages::Rule() {
  if (Room() < 3) {  // the rule, a row and the bottom rule; a new page has its heads instead
    BreakPage();
    return;
  }
  text_ += Rule("\xC3", "\xC5", "\xB4") + kLineEnd;
  ++onPage_;
}

void SheetPages::EndTable() {
  text_ += Rule("\xC0", "\xC1", "\xD9") + kLineEnd;
  // No Room check is needed: each step before it left this line free.
  ++onPage_;
  inTable_ = false;
}

std::string SheetPages::Text() const { return text_ + kPageEnd; }

}  // namespace stock

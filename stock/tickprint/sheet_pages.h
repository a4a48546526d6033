#pragma once
// Lines of a printout laid out on pages, and boxed tables on them: a table
// row that would run over the page end closes the table there, breaks the
// page and opens the table again with its column heads, so every page
// reads on its own.
#include <string>
#include <vector>

namespace stock {

struct SheetColumn {
  std::string heading;
  int width = 0;
  bool right = false;  // numbers are right-aligned, texts left
};

class SheetPages {
 public:
  // `continued` is written at the top of every page after the first, with
  // the page number after it.
  SheetPages(int pageLines, std::string continued);

  // A plain line (no CR LF in it); one that no longer fits starts a page.
  void Line(const std::string& text);
  // Starts a table: its title line (none when empty), its top rule, the
  // column heads, the rule under them. The title, the heads and at least
  // one row are kept on one page.
  void BeginTable(const std::string& title, const std::vector<SheetColumn>& columns);
  // One row, a cell per column: each is cut or padded to its width.
  void Row(const std::vector<std::string>& cells);
  // A rule across the table between rows (before a total, say).
  void Rule();
  void EndTable();

  // Every page, each ended by a form feed.
  std::string Text() const;

 private:
  std::string Rule(const char* left, const char* junction, const char* right) const;
  std::string Cells(const std::vector<std::string>& cells) const;
  int Room() const;  // lines left on the page, the form feed's not counted
  void BreakPage();
  void TableHead();

  int pageLines_;
  std::string continued_;
  int page_ = 1;
  int onPage_ = 0;
  std::string text_;
  std::vector<SheetColumn> columns_;
  bool inTable_ = false;
};

}  // namespace stock

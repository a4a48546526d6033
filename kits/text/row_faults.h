#pragma once
// The faults of the rows of a file, said once per kind: a fault repeated on
// 150 rows is one line with its count and its first line, not 150 lines;
// faults of different kinds stay listed apart, in the order they first
// occur.
#include <string>
#include <string_view>
#include <vector>

namespace text {

class RowFaults {
 public:
  struct Group {
    std::string kind;
    std::string text;   // the fault as its first row has it
    int firstLine = 0;
    int count = 0;
  };

  // A fault of `kind` (a fixed word of the reader's, such as "date";
  // empty: the text itself is the kind) on `line`.
  void Add(int line, std::string_view kind, std::string_view text);

  const std::vector<Group>& Groups() const { return groups_; }
  int Rows() const { return rows_; }

  // "line 17: the number 70 is outside 1 to 69" for a fault of one row;
  // "150 rows: the date \"30-Dec-2026\" cannot be read (first at line 2)".
  std::vector<std::string> Lines() const;

 private:
  std::vector<Group> groups_;
  int rows_ = 0;
};

}  // namespace text

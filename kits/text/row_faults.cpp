/*
 * Gathers row faults into groups as Add receives them, and Lines words each group from what its
 * first fault left there.
 */
#include "kits/text/row_faults.h"

namespace text {

void RowFaults::Add(int line, std::string_view kind, std::string_view text) {
  ++rows_;
  // With no kind given, the text becomes the group's kind, so two such faults are counted together
  // only when their texts match exactly.
  const std::string_view key = kind.empty() ? text : kind;
  // Kinds are few: a look along the groups is quicker than a map.
  for (Group& g : groups_)
    if (g.kind == key) {
      ++g.count;
      return;
    }
  groups_.push_back({std::string(key), std::string(text), line, 1});
}

std::vector<std::string> RowFaults::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(groups_.size());
  for (const Group& g : groups_) {
    if (g.count == 1)
      lines.push_back("line " + std::to_string(g.firstLine) + ": " + g.text);
    else
      lines.push_back(std::to_string(g.count) + " rows: " + g.text + " (first at line " + std::to_string(g.firstLine) +
                      ")");
  }
  return lines;
}

}  // namespace text

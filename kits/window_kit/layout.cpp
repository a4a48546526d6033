/*
 * Controls are queued as entries while a cursor, column_ and row_, walks over the window, and the
 * kit hears of them only in Define. Each adding call fills an Entry, has Place stamp it with the
 * cursor and the next id, and appends it. The positioning calls change only what later controls
 * get.
 */
#include "kits/window_kit/layout.h"

#include <utility>

namespace kit {

// Direction, gap and step stay as they were, so after Column the controls still stack downward.
Layout& Layout::At(int column, int row) {
  column_ = column;
  row_ = row;
  return *this;
}

Layout& Layout::Row(int column, int row, int gap) {
  down_ = false;
  gap_ = gap;
  return At(column, row);
}

Layout& Layout::Column(int column, int row, int step) {
  down_ = true;
  step_ = step;
  return At(column, row);
}

Layout& Layout::Numbered(int id) {
  nextId_ = id;
  return *this;
}

void Layout::Place(Entry& entry, int width, int height) {
  entry.id = nextId_++;
  entry.column = column_;
  entry.row = row_;
  // A step of 0 means the control's own height: a 5-line list at row 2 puts the next control at
  // row 7.
  if (down_)
    row_ += step_ > 0 ? step_ : height;
  else
    column_ += width + gap_;
}

Layout& Layout::Button(std::string_view caption, std::uint8_t attr, std::uint8_t highlight) {
  Entry e{Kind::Button, 0, 0, 0, std::string(caption), attr, highlight, 0, 0, 0, 0, 0, {}, nullptr, {}};
  Place(e, static_cast<int>(caption.size()), 1);
  entries_.push_back(std::move(e));
  return *this;
}

Layout& Layout::Field(std::string_view label, std::uint8_t attr, int flags, std::string_view allowed,
                      std::string* value) {
  Entry e{Kind::Field, 0, 0, 0, std::string(label), attr, attr, 0, flags, 0, 0, 0, std::string(allowed), value, {}};
  // The width is the string's length at this moment: a 4-letter label and 10 characters take 4 + 1
  // + 10 = 15 columns.
  const int width = (label.empty() ? 0 : static_cast<int>(label.size()) + 1) + (value ? static_cast<int>(value->size()) : 0);
  Place(e, width, 1);
  entries_.push_back(std::move(e));
  return *this;
}

Layout& Layout::PickList(int width, int visibleLines, int first, std::vector<std::string> items, std::uint8_t normal,
                         std::uint8_t highlight, std::uint8_t frame, int flag) {
  Entry e{Kind::PickList, 0, 0, 0, {}, normal, highlight, frame, flag, first, width, visibleLines, {}, nullptr,
          std::move(items)};
  // The scroll bar takes the column after the entries.
  Place(e, width + 1, visibleLines);
  entries_.push_back(std::move(e));
  return *this;
}

void Layout::Define(int current) {
  kit_.BeginControls(window_, Count(), current);
  for (const Entry& e : entries_) {
    switch (e.kind) {
      case Kind::Button: kit_.DefineButton(e.id, e.column, e.row, 0, e.attr, 0, e.text, e.highlight); break;
      case Kind::Field: kit_.DefineField(e.id, e.column, e.row, e.text, e.attr, e.flags, e.allowed, e.value); break;
      case Kind::PickList:
        kit_.PickList(e.id, e.column, e.row, e.width, e.lines, e.first, static_cast<int>(e.items.size()), e.items,
                      e.attr, e.highlight, e.frame, e.flags);
        break;
    }
  }
  kit_.LimitMouseToControls();
}

}  // namespace kit

/*
 * A scrolling list keeps two numbers from 0, top_ for the first entry in view and selected_ for
 * the highlighted one; moving changes them and repaints. MoveTo, Page and Wheel keep the highlight
 * inside the view and do nothing to an empty list. A click on an entry goes through Key as Enter,
 * so both choose alike. Key calls the virtual Chosen, where the mark list flips a mark that Paint
 * then fetches through MarkOf.
 */
#include "kits/window_kit/list_control.h"

#include <algorithm>
#include <utility>

#include "kits/window_kit/keys.h"

namespace kit {

PickListControl::PickListControl(int id, int column, int row, const ListLook& look, int first,
                                 int count, std::vector<std::string> items)
    : Control(id, column, row), look_(look), items_(std::move(items)) {
  look_.visibleLines = std::max(1, look_.visibleLines);
  // A count beyond the items given is cut, so an entry below count_ can always index items_.
  count_ = std::clamp(count, 0, static_cast<int>(items_.size()));
  const int visible = look_.visibleLines;
  selected_ = count_ == 0 ? 0 : std::clamp(first, 1, count_) - 1;
  // Puts the starting entry mid-view where it can: entry 20 of 50 in 10 lines gives selected_ 19
  // and top_ 14.
  top_ = std::clamp(selected_ - visible / 2, 0, std::max(0, count_ - visible));
  // An entry that fits on the first page needs no scrolling: entry 8 would give top_ 2, but the
  // list starts at 0.
  if (selected_ < visible) top_ = 0;
}

void PickListControl::Paint(ControlCanvas& canvas, bool) const {
  const int visible = look_.visibleLines;
  for (int i = 0; i < visible; ++i) {
    int entry = top_ + i;
    // Starting from a full line of blanks wipes longer text painted there before, and clears the
    // lines past the last entry.
    std::string text(static_cast<size_t>(std::max(0, look_.width)), ' ');
    std::uint8_t attr = look_.normal;
    if (entry < count_) {
      const std::string& item = items_[static_cast<size_t>(entry)];
      text.replace(0, std::min(item.size(), text.size()), item.substr(0, text.size()));
      if (std::uint8_t mark = MarkOf(entry); mark != 0 && !text.empty()) text[0] = static_cast<char>(mark);
      if (entry == selected_) attr = CurrentLook(look_.normal, look_.highlight, look_.normal, canvas.Looks());
    }
    canvas.Print(column_, row_ + i, attr, text);
  }
  // A scroll bar beside the entries when they do not all fit.
  if (count_ > visible) {
    int bar = column_ + look_.width;
    int track = std::max(1, visible - 2);
    // Scales the highlight to the cells between the arrows: 10 lines leave 8, so entry 49 of 0 to
    // 49 gives 49 * 7 / 49 = 7, the last one.
    int thumb = count_ <= 1 ? 0 : selected_ * (track - 1) / (count_ - 1);
    for (int i = 0; i < visible; ++i) {
      std::uint8_t ch = 0xB0;
      if (i == 0) ch = 0x1E;
      else if (i == visible - 1) ch = 0x1F;
      else if (i - 1 == thumb) ch = 0xDB;
      canvas.Print(bar, row_ + i, look_.frame, std::string(1, static_cast<char>(ch)));
    }
  }
}

void PickListControl::MoveTo(ControlCanvas& canvas, int entry) {
  if (count_ == 0) return;
  const int visible = look_.visibleLines;
  selected_ = std::clamp(entry, 0, count_ - 1);
  if (selected_ < top_) top_ = selected_;
  // Scrolls just far enough: with 10 lines and top_ 0, moving to entry 10 makes top_ 1.
  if (selected_ >= top_ + visible) top_ = selected_ - visible + 1;
  Paint(canvas, true);
}

// The view moves by a whole page and the highlight by as many entries; at
// the first or last page the highlight goes on to the first or last entry.
void PickListControl::Page(ControlCanvas& canvas, int pages) {
  if (count_ == 0) return;
  const int visible = look_.visibleLines;
  // With 25 entries, 10 lines, top_ 0 and selected_ 3, paging down gives 10 and 13, then 15 and
  // 23, then 15 and 24.
  top_ = std::clamp(top_ + pages * visible, 0, std::max(0, count_ - visible));
  selected_ = std::clamp(selected_ + pages * visible, 0, count_ - 1);
  selected_ = std::clamp(selected_, top_, std::min(count_, top_ + visible) - 1);
  Paint(canvas, true);
}

PollResult PickListControl::Key(ControlCanvas& canvas, int key) {
  PollResult r{id_, 0, key};
  switch (key) {
    case keys::Up: MoveTo(canvas, selected_ - 1); break;
    case keys::Down: MoveTo(canvas, selected_ + 1); break;
    case keys::PgUp: Page(canvas, -1); break;
    case keys::PgDn: Page(canvas, 1); break;
    case keys::Home: MoveTo(canvas, 0); break;
    case keys::End: MoveTo(canvas, count_ - 1); break;
    case keys::Enter:
      if (count_ > 0) {
        // The choice is handled before painting so that a changed mark shows at once. The flag
        // tells a choice from a mere move, and key then carries the entry from 1.
        Chosen(selected_);
        Paint(canvas, true);
        r.flag = 1;
        r.key = selected_ + 1;
      }
      break;
    default: break;
  }
  return r;
}

Control::Hit PickListControl::HitAt(int column, int row) const {
  const int visible = look_.visibleLines;
  if (row < row_ || row >= row_ + visible || column < column_) return Hit::Miss;
  // Blank lines below the last entry belong to the list but choose nothing.
  if (column < column_ + look_.width) return top_ + (row - row_) < count_ ? Hit::Take : Hit::Inert;
  if (column == column_ + look_.width && count_ > visible) return Hit::Take;  // the scroll bar
  return Hit::Miss;
}

ControlArea PickListControl::Area() const {
  const int visible = look_.visibleLines;
  const int scrollBar = count_ > visible ? 1 : 0;
  // The corners are inclusive, hence the - 1: column 5 and width 20 end at 24, or 25 with the
  // scroll bar.
  return {column_, row_, column_ + look_.width - 1 + scrollBar, row_ + visible - 1};
}

int PickListControl::PartAt(int column, int row) const {
  return column < column_ + look_.width ? top_ + (row - row_) : -1;
}

std::optional<PollResult> PickListControl::Wheel(ControlCanvas& canvas, int notches) {
  if (count_ == 0) return PollResult{id_, 0, 0};
  constexpr int kLinesPerNotch = 3;
  const int visible = look_.visibleLines;
  const int oldTop = top_;
  top_ = std::clamp(top_ + notches * kLinesPerNotch, 0, std::max(0, count_ - visible));
  // The highlight moves with the view; where the view is at its end, it
  // goes on toward the first or last entry.
  const int shift = top_ != oldTop ? top_ - oldTop : notches * kLinesPerNotch;
  // With 25 entries, 10 lines, top_ 14 and selected_ 18, a notch down gives 15 and 19; the next
  // cannot move the view, so the highlight goes on by 3 to 22.
  selected_ = std::clamp(selected_ + shift, top_, std::min(count_, top_ + visible) - 1);
  Paint(canvas, true);
  return PollResult{id_, 0, 0};
}

PollResult PickListControl::Click(ControlCanvas& canvas, int column, int row) {
  const int visible = look_.visibleLines;
  if (column < column_ + look_.width) {
    MoveTo(canvas, top_ + (row - row_));
    return Key(canvas, keys::Enter);
  }
  // The scroll bar: its arrows step, its track pages.
  int at = row - row_;
  // The thumb's place is not looked at: with 10 lines, 0 steps up, 9 steps down, 1 to 4 page up
  // and 5 to 8 page down.
  int key = at == 0 ? keys::Up : at == visible - 1 ? keys::Down : (at < visible / 2 ? keys::PgUp : keys::PgDn);
  PollResult r = Key(canvas, key);
  // The key was made up from the click, so it is not reported.
  r.key = 0;
  return r;
}

MarkListControl::MarkListControl(int id, int column, int row, const ListLook& look, int first,
                                 int count, std::vector<std::string> items, std::uint8_t markChar)
    : PickListControl(id, column, row, look, first, count, std::move(items)), markChar_(markChar) {
  // Sized by Count(), the count already cut to the items, so each entry has one mark.
  marks_.assign(static_cast<size_t>(Count()), false);
}

bool MarkListControl::Marked(int entry) const {
  return entry >= 1 && entry <= Count() && marks_[static_cast<size_t>(entry - 1)];
}

int MarkListControl::MarkedCount() const {
  return static_cast<int>(std::count(marks_.begin(), marks_.end(), true));
}

// Counts from 0, unlike Marked, which takes entries from 1.
void MarkListControl::Chosen(int entry) {
  marks_[static_cast<size_t>(entry)] = !marks_[static_cast<size_t>(entry)];
}

std::uint8_t MarkListControl::MarkOf(int entry) const {
  return marks_[static_cast<size_t>(entry)] ? markChar_ : 0;
}

}  // namespace kit

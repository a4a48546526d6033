// Push buttons, input fields, pick and mark lists, and the event poll.
#include <algorithm>
#include <cctype>
#include <utility>

#include "kits/window_kit/field_editor.h"
#include "kits/window_kit/window_kit.h"

namespace kit {
namespace {

// The current button or entry shows in its highlight attribute; when the
// caller gave the same attribute for both, it shows with foreground and
// background swapped. The swap never sets bit 7 (it would blink where bright
// backgrounds are off), and a light colour on light grey becomes black so
// the text stays readable.
std::uint8_t CurrentLook(std::uint8_t attr, std::uint8_t highlight) {
  // A highlight that differs from attr is used as it is. Otherwise the low three bits move up and
  // bits 4 to 6 move down: 0x4E gives 0x64. 0x3F would give 3 on 7, so its foreground is set to 0
  // and the result is 0x70.
  if (highlight != attr) return highlight;
  int foreground = (attr >> 4) & 0x07;
  int background = attr & 0x07;
  if (background == 7 && (foreground == 3 || foreground == 7)) foreground = 0;
  return static_cast<std::uint8_t>((background << 4) | foreground);
}

// The value starts after the label and one blank column: a four-letter label at column 5 puts it
// at 10. Painting and click tests both call this, so they agree on where the value is.
int FieldValueColumn(int column, const std::string& label) {
  return label.empty() ? column : column + static_cast<int>(label.size()) + 1;
}

bool EndsEdit(int key) {
  switch (key) {
    case keys::Enter: case keys::Esc: case keys::Tab: case keys::ShiftTab:
    case keys::Up: case keys::Down: case keys::PgUp: case keys::PgDn:
      return true;
    default: break;
  }
  // The range test alone would also accept codes that merely lie between F1 and F10; only those
  // with a zero low byte end the edit.
  return key >= keys::F1 && key <= keys::F10 && (key & 0xFF) == 0;
}

}  // namespace

// Starts an empty group; the Define and list calls that follow append to it and paint at once, so
// window, size and current number must be set first. `current` counts from 1 and has no upper
// limit here because no control exists yet; PollEvent clamps it to the real number.
void WindowKit::BeginControls(int window, int count, int current) {
  controls_.clear();
  groupWindow_ = window;
  groupSize_ = count;
  current_ = std::max(1, current);
  field_.Restart();
}

void WindowKit::EndControls() {
  controls_.clear();
  screen_.cursorVisible = false;
}

// Joins the group and shows itself, marked when it is the current control.
void WindowKit::AddControl(Control c) {
  controls_.push_back(std::move(c));
  // After the push the group's size is the new control's own number, counted from 1, which is what
  // current_ holds.
  PaintControl(controls_.back(), static_cast<int>(controls_.size()) == current_);
}

void WindowKit::DefineButton(int id, int column, int row, int style, std::uint8_t attr, int,
                             std::string_view caption, std::uint8_t highlightAttr) {
  Control c;
  c.kind = Control::Kind::Button;
  c.id = id;
  c.column = column;
  c.row = row;
  c.style = style;
  c.attr = attr;
  c.highlight = highlightAttr;
  c.text = std::string(caption);
  AddControl(std::move(c));
}

// Only the pointer to the value is kept, and typing writes straight through it. The caller's
// string must therefore outlive the group, and its length on entry is the width of the field.
void WindowKit::DefineField(int id, int column, int row, std::string_view label,
                            std::uint8_t attr, int flags, std::string_view allowed,
                            std::string* value) {
  Control c;
  c.kind = Control::Kind::Field;
  c.id = id;
  c.column = column;
  c.row = row;
  c.attr = attr;
  c.text = std::string(label);
  c.flags = flags;
  c.allowed = std::string(allowed);
  c.value = value;
  AddControl(std::move(c));
}

void WindowKit::PickList(int id, int column, int row, int width, int visibleLines, int first,
                         int count, const std::vector<std::string>& items, std::uint8_t normal,
                         std::uint8_t highlight, std::uint8_t frame, int) {
  Control c;
  c.kind = Control::Kind::List;
  c.id = id;
  c.column = column;
  c.row = row;
  c.width = width;
  c.visible = std::max(1, visibleLines);
  // A count larger than the vector is cut to its size, so painting and marking never index past
  // the items.
  c.count = std::clamp(count, 0, static_cast<int>(items.size()));
  c.items = items;
  c.attr = normal;
  c.highlight = highlight;
  c.frame = frame;
  // `first` is the entry to start on, counted from 1; 0 also means the first.
  c.selected = c.count == 0 ? 0 : std::clamp(first, 1, c.count) - 1;
  // Puts the starting entry near the middle without scrolling past the end. With 20 entries, 5
  // visible and first = 10, selected is 9 and top is 7, which shows entries 8 to 12.
  c.top = std::clamp(c.selected - c.visible / 2, 0, std::max(0, c.count - c.visible));
  // An entry that fits on the first page is shown there unscrolled: first = 5 in the same list
  // would otherwise give top 2.
  if (c.selected < c.visible) c.top = 0;
  c.marks.assign(static_cast<size_t>(c.count), false);
  AddControl(std::move(c));
}

// PickList builds and appends the control, so the marking fields have to be set on the stored copy
// at the back of controls_, not before the call.
void WindowKit::MarkList(int id, int column, int row, int width, int visibleLines, int first,
                         int count, const std::vector<std::string>& items, std::uint8_t normal,
                         std::uint8_t highlight, std::uint8_t frame, std::uint8_t markChar) {
  PickList(id, column, row, width, visibleLines, first, count, items, normal, highlight, frame, 1);
  controls_.back().marking = true;
  controls_.back().markChar = markChar;
  PaintControl(controls_.back(), static_cast<int>(controls_.size()) == current_);
}

// Moves the current mark to control n, counted from 1; a number outside the group is ignored. The
// editor restarts before the painting because PaintField takes the cursor position from it. The
// old control is painted first, so that when n is already current the marked look is the one that
// stays.
void WindowKit::FocusField(int n) {
  if (n < 1 || n > static_cast<int>(controls_.size())) return;
  int old = current_;
  current_ = n;
  field_.Restart();
  if (old >= 1 && old <= static_cast<int>(controls_.size())) PaintControl(controls_[old - 1], false);
  PaintControl(controls_[n - 1], true);
}

// Entries count from 1 while marks count from 0. A number outside the list gives false instead of
// an invalid index.
bool WindowKit::Marked(int entry) const {
  for (const Control& c : controls_)
    if (c.marking && entry >= 1 && entry <= c.count) return c.marks[entry - 1];
  return false;
}

int WindowKit::MarkedCount() const {
  for (const Control& c : controls_)
    if (c.marking) return static_cast<int>(std::count(c.marks.begin(), c.marks.end(), true));
  return 0;
}

// --- painting --------------------------------------------------------------

void WindowKit::PaintControl(const Control& c, bool current) {
  switch (c.kind) {
    case Control::Kind::Button:
      // A lone button needs no mark of being current: it keeps its colours.
      PrintAt(groupWindow_, c.column, c.row,
              current && groupSize_ > 1 ? CurrentLook(c.attr, c.highlight) : c.attr, c.text);
      break;
    case Control::Kind::Field: PaintField(c, current); break;
    case Control::Kind::List: PaintList(c, current); break;
  }
}

void WindowKit::PaintField(const Control& c, bool current) {
  if (!c.text.empty()) PrintAt(groupWindow_, c.column, c.row, c.attr, c.text);
  int valueColumn = FieldValueColumn(c.column, c.text);
  if (c.value) PrintAt(groupWindow_, valueColumn, c.row, c.attr, *c.value);
  if (current) {
    // Locating the cursor for a control must not disturb the position where EditField will start,
    // so that position is saved and put back.
    int column = editColumn_, line = editLine_;
    LocateCursor(groupWindow_, valueColumn + field_.ShownCursor(*c.value), c.row);
    editColumn_ = column;
    editLine_ = line;
    screen_.cursorVisible = true;
  }
}

// Each visible row is written at full width, blank past the last entry, so text from an earlier
// scroll position is overwritten. The selected entry is highlighted whether or not the list is the
// current control.
void WindowKit::PaintList(const Control& c, bool) {
  for (int i = 0; i < c.visible; ++i) {
    int entry = c.top + i;
    std::string text(static_cast<size_t>(c.width), ' ');
    std::uint8_t attr = c.attr;
    if (entry < c.count) {
      const std::string& item = c.items[static_cast<size_t>(entry)];
      text.replace(0, std::min(item.size(), text.size()), item.substr(0, text.size()));
      // The mark covers the first character of the entry's text on screen; the stored item is not
      // changed.
      if (c.marking && c.marks[static_cast<size_t>(entry)] && !text.empty())
        text[0] = static_cast<char>(c.markChar);
      if (entry == c.selected) attr = CurrentLook(c.attr, c.highlight);
    }
    PrintAt(groupWindow_, c.column, c.row + i, attr, text);
  }
  // A scroll bar beside the entries when they do not all fit.
  if (c.count > c.visible) {
    int bar = c.column + c.width;
    int track = std::max(1, c.visible - 2);
    // Scales the selection to the rows between the two arrows. With 50 entries and 10 visible,
    // track is 8: entry index 0 gives thumb 0, index 24 gives 3 and index 49 gives 7, the row just
    // above the lower arrow.
    int thumb = c.count <= 1 ? 0 : c.selected * (track - 1) / (c.count - 1);
    for (int i = 0; i < c.visible; ++i) {
      std::uint8_t ch = 0xB0;
      if (i == 0) ch = 0x1E;
      else if (i == c.visible - 1) ch = 0x1F;
      else if (i - 1 == thumb) ch = 0xDB;
      PrintAt(groupWindow_, bar, c.row + i, c.frame, std::string(1, static_cast<char>(ch)));
    }
  }
}

// --- moving ------------------------------------------------------------------

int WindowKit::NextControl(int from, int step) const {
  int n = static_cast<int>(controls_.size());
  if (n == 0) return from;
  int next = from + step;
  if (next < 1) next = n;
  if (next > n) next = 1;
  return next;
}

void WindowKit::MoveList(Control& c, int toEntry) {
  // With no entries the clamp below would have an upper bound of -1, under its lower one, which
  // std::clamp does not permit.
  if (c.count == 0) return;
  c.selected = std::clamp(toEntry, 0, c.count - 1);
  if (c.selected < c.top) c.top = c.selected;
  // Scrolls only as far as needed to bring the selection into view: with 5 visible and top 0,
  // moving to index 5 sets top to 1.
  if (c.selected >= c.top + c.visible) c.top = c.selected - c.visible + 1;
  PaintList(c, true);
}

// The meaning of key in the result depends on flag: with flag 1 it is the chosen entry counted
// from 1, with flag 0 it is the key code. Keys the list does not use, such as Esc, come back with
// flag 0 so the caller can act on them. In a marking list, Enter also toggles the entry.
PollResult WindowKit::HandleListKey(Control& c, int key) {
  PollResult r{c.id, 0, key};
  switch (key) {
    case keys::Up: MoveList(c, c.selected - 1); break;
    case keys::Down: MoveList(c, c.selected + 1); break;
    case keys::PgUp: MoveList(c, c.selected - c.visible); break;
    case keys::PgDn: MoveList(c, c.selected + c.visible); break;
    case keys::Home: MoveList(c, 0); break;
    case keys::End: MoveList(c, c.count - 1); break;
    case keys::Enter:
      if (c.count > 0) {
        if (c.marking) {
          c.marks[static_cast<size_t>(c.selected)] = !c.marks[static_cast<size_t>(c.selected)];
          PaintList(c, true);
        }
        r.flag = 1;
        r.key = c.selected + 1;
      }
      break;
    default: break;
  }
  return r;
}

PollResult WindowKit::FieldKey(Control& c, int key) {
  PollResult r{c.id, 0, key};
  if (!c.value) return r;
  if (key == keys::Enter) {
    r.flag = 1;
    field_.Restart();
  } else {
    switch (field_.Apply(*c.value, key, c.flags, c.allowed)) {
      // Filling the last cell is reported exactly like Enter, so callers need only one test for a
      // completed field.
      case FieldEditor::Outcome::Full:
        r.flag = 1;
        r.key = keys::Enter;
        field_.Restart();
        break;
      case FieldEditor::Outcome::Refused: Beep(); break;
      case FieldEditor::Outcome::Edited:
      case FieldEditor::Outcome::NotMine: break;
    }
  }
  // Painted after any Restart, so the cursor is shown where the editor now stands.
  PaintField(c, true);
  return r;
}

// Translates the click from screen to window coordinates, then takes the first control in order of
// definition that lies under it. An empty result means that nothing was hit and PollEvent goes on
// waiting.
std::optional<PollResult> WindowKit::HandleClick(const InputEvent& e) {
  if (e.button != 1 || !ClickAllowed(e.column, e.line)) return std::nullopt;
  const WindowState* w = Find(groupWindow_);
  int originColumn = w ? ScreenColumn(*w, 0) : 1;
  int originLine = w ? ScreenLine(*w, 0) : 1;
  int column = e.column - originColumn;
  int row = e.line - originLine;
  for (size_t i = 0; i < controls_.size(); ++i) {
    Control& c = controls_[i];
    int index = static_cast<int>(i) + 1;
    switch (c.kind) {
      case Control::Kind::Button:
        if (row == c.row && column >= c.column && column < c.column + static_cast<int>(c.text.size())) {
          FocusField(index);
          return PollResult{c.id, 1, keys::Enter};
        }
        break;
      case Control::Kind::Field: {
        int start = FieldValueColumn(c.column, c.text);
        int width = c.value ? static_cast<int>(c.value->size()) : 0;
        // The label, the gap after it and the value all count as the field. The click selects the
        // field but does not place the cursor at the clicked character.
        if (row == c.row && column >= c.column && column < start + width) {
          FocusField(index);
          return PollResult{c.id, 0, 0};
        }
        break;
      }
      case Control::Kind::List:
        if (row >= c.row && row < c.row + c.visible && column >= c.column) {
          if (column < c.column + c.width) {
            int entry = c.top + (row - c.row);
            // A click on a blank row below the last entry is reported without moving the focus or
            // the selection.
            if (entry >= c.count) return PollResult{c.id, 0, 0};
            if (index != current_) FocusField(index);
            MoveList(c, entry);
            // Passing Enter on gives a click the same result as the keyboard, including the toggle
            // in a marking list.
            return HandleListKey(c, keys::Enter);
          }
          if (column == c.column + c.width && c.count > c.visible) {
            // The scroll bar: its arrows step, its track pages.
            if (index != current_) FocusField(index);
            int at = row - c.row;
            // The track is split at its middle, not at the thumb: with 10 visible rows, row 0
            // steps up, 1 to 4 page up, 5 to 8 page down and 9 steps down.
            int key = at == 0 ? keys::Up : at == c.visible - 1 ? keys::Down
                      : (at < c.visible / 2 ? keys::PgUp : keys::PgDn);
            PollResult r = HandleListKey(c, key);
            // The key was made up for the scroll bar; left in place, a caller such as WaitForField
            // would take it for a pressed Up or Down.
            r.key = 0;
            return r;
          }
        }
        break;
    }
  }
  return std::nullopt;
}

// Waits until there is something to report and returns one result at a time; the caller loops.
// Flag 1 means a control was activated, flag 0 passes on a key or a change the caller may ignore.
PollResult WindowKit::PollEvent() {
  if (controls_.empty()) {
    // No controls: report keys only.
    for (;;) {
      InputEvent e = NextEvent();
      if (e.kind == InputEvent::Kind::Key) return PollResult{0, 0, e.key};
    }
  }
  for (;;) {
    InputEvent e = NextEvent();
    current_ = std::clamp(current_, 1, static_cast<int>(controls_.size()));
    Control& c = controls_[static_cast<size_t>(current_ - 1)];
    if (e.kind == InputEvent::Kind::MouseDown) {
      if (auto r = HandleClick(e)) return *r;
      continue;
    }
    if (e.kind != InputEvent::Kind::Key) continue;
    int key = e.key;
    bool isField = c.kind == Control::Kind::Field;
    // Zero means that no navigation key is bound. Bound keys do not leave a field, where keys such
    // as Left and Right move the cursor; Tab and Shift+Tab do leave it.
    bool toNext = key == keys::Tab || (navNext_ != 0 && key == navNext_ && !isField);
    bool toPrev = key == keys::ShiftTab || (navPrev_ != 0 && key == navPrev_ && !isField);
    // In a group of one these keys are not consumed but go on to the control like any other.
    if ((toNext || toPrev) && controls_.size() > 1) {
      FocusField(NextControl(current_, toNext ? 1 : -1));
      return PollResult{controls_[static_cast<size_t>(current_ - 1)].id, 0, key};
    }
    switch (c.kind) {
      case Control::Kind::List: return HandleListKey(c, key);
      case Control::Kind::Field: return FieldKey(c, key);
      case Control::Kind::Button:
        if (key == keys::Enter) return PollResult{c.id, 1, key};
        // Other keys are handed back with flag 0; WaitForChoice matches its letters and Esc from
        // these.
        return PollResult{c.id, 0, key};
    }
  }
}

// --- a field edited on its own -------------------------------------------------

int WindowKit::EditField(int window, std::string& value, int flags, std::string_view allowed) {
  const WindowState* w = Find(window);
  std::uint8_t attr = w ? w->attr : 0x07;
  return EditFieldAt(editColumn_, editLine_, value, flags, allowed, attr);
}

// Edits `value` in place with an editor of its own, so the group's field_ keeps its state. Returns
// the key that ended the edit. Esc does not bring the old text back, so a caller that wants to
// cancel must keep a copy.
int WindowKit::EditFieldAt(int column, int line, std::string& value, int flags,
                           std::string_view allowed, std::uint8_t attr) {
  FieldEditor editor;
  auto paint = [&] {
    screen_.Write(column, line, value, attr);
    screen_.cursorColumn = column + editor.ShownCursor(value);
    screen_.cursorLine = line;
    screen_.cursorVisible = true;
  };
  paint();
  for (;;) {
    InputEvent e = NextEvent();
    if (e.kind != InputEvent::Kind::Key) continue;
    if (EndsEdit(e.key)) {
      screen_.cursorVisible = false;
      return e.key;
    }
    FieldEditor::Outcome outcome = editor.Apply(value, e.key, flags, allowed);
    if (outcome == FieldEditor::Outcome::Refused) Beep();
    // Painting comes before the test for a full field, so the last character typed is on the
    // screen when the call returns.
    paint();
    if (outcome == FieldEditor::Outcome::Full) {
      screen_.cursorVisible = false;
      return keys::Enter;
    }
  }
}

}  // namespace kit

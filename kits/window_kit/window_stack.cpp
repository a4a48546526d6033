/*
 * Keeps one record per window number and paints windows onto the shared screen, turning
 * window-relative positions into screen ones. Open stores the covered cells in the caller's buffer
 * and Close writes them back, so overlapping windows have to be closed in reverse order. Calls for
 * an unknown number either do nothing or treat the whole screen as the window.
 */
#include "kits/window_kit/window_stack.h"

#include <algorithm>

#include "kits/window_kit/frame.h"

namespace kit {

// A frame takes one cell on each side: left 10 and right 20 leave columns 11 to 19, or all eleven
// columns without a frame.
int WindowState::InteriorLeft() const { return left + (Framed(frameCode) ? 1 : 0); }
int WindowState::InteriorTop() const { return top + (Framed(frameCode) ? 1 : 0); }
int WindowState::InteriorRight() const { return right - (Framed(frameCode) ? 1 : 0); }
int WindowState::InteriorBottom() const { return bottom - (Framed(frameCode) ? 1 : 0); }

const WindowState* WindowStack::Find(int window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

int WindowStack::FreeNumber() const {
  // The map is ordered, so its last key is the highest. With 1 and 7 open the answer is 8; gaps
  // are not reused, and the result is at least 1.
  return windows_.empty() ? 1 : std::max(1, windows_.rbegin()->first + 1);
}

WindowState* WindowStack::FindMutable(int window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

void WindowStack::Paint(const WindowState& w) {
  PaintFrame(screen_, w.left, w.top, w.right, w.bottom, w.frameCode, w.attr, w.title, w.titleAttr);
}

void WindowStack::Open(int left, int top, int right, int bottom, int frameCode, std::uint8_t attr,
                       std::string_view title, SaveBuffer& save, int window) {
  FrameLook look = FrameLookOf(frameCode);
  // Must run before the fill, or the blanks would be saved. A shadow reaches two columns right and
  // one line down, so right 40 and bottom 12 save up to 42 and 13.
  SaveCells(screen_, left, top, right + (look.shadow ? 2 : 0), bottom + (look.shadow ? 1 : 0), save);
  screen_.Fill(left, top, right, bottom, Cell{' ', attr});
  WindowState w{left, top, right, bottom, frameCode, attr, attr, std::string(title)};
  // Opening a number already in use replaces its record; the earlier window's cells are not put
  // back.
  windows_[window] = w;
  Paint(w);
}

// The restore depends on the buffer alone and takes place even if the number has no record.
void WindowStack::Close(int window, SaveBuffer& save) {
  RestoreCells(screen_, save);
  windows_.erase(window);
  screen_.cursorVisible = false;
}

void WindowStack::Release(int window) { windows_.erase(window); }

void WindowStack::ForgetAll() { windows_.clear(); }

void WindowStack::SetTitleAttribute(int window, std::uint8_t attr) {
  if (WindowState* w = FindMutable(window)) {
    w->titleAttr = attr;
    Paint(*w);
  }
}

void WindowStack::Repaint(int window) {
  if (const WindowState* w = Find(window)) Paint(*w);
}

// Only the record changes; unlike SetTitleAttribute this paints nothing, so the new attribute
// shows with later drawing.
void WindowStack::SetAttribute(int window, std::uint8_t attr) {
  if (WindowState* w = FindMutable(window)) w->attr = attr;
}

ScreenPoint WindowStack::ToScreen(int window, int column, int row) const {
  const WindowState* w = Find(window);
  if (!w) return {column + 1, row + 1};
  return {w->InteriorLeft() + column, w->InteriorTop() + row};
}

int WindowStack::InteriorWidth(int window) const {
  const WindowState* w = Find(window);
  return w ? w->InteriorRight() - w->InteriorLeft() + 1 : screen_.Columns();
}

int WindowStack::InteriorHeight(int window) const {
  const WindowState* w = Find(window);
  return w ? w->InteriorBottom() - w->InteriorTop() + 1 : screen_.Lines();
}

std::uint8_t WindowStack::AttrOf(int window) const {
  const WindowState* w = Find(window);
  return w ? w->attr : 0x07;
}

void WindowStack::ClearInterior(int window) {
  const WindowState* w = Find(window);
  if (!w) return;
  screen_.Fill(w->InteriorLeft(), w->InteriorTop(), w->InteriorRight(), w->InteriorBottom(),
               Cell{' ', w->attr});
}

void WindowStack::PrintAt(int window, int column, int row, std::uint8_t attr, std::string_view text) {
  const WindowState* w = Find(window);
  if (!w) {
    screen_.Write(column + 1, row + 1, text, attr ? attr : 0x07);
    return;
  }
  if (attr == 0) attr = w->attr;
  // Text may run onto the frame (some screens put a hint on a window's
  // bottom line) but never outside the window.
  int line = w->InteriorTop() + row;
  if (row < 0 || line > w->bottom) return;
  int start = w->InteriorLeft() + column;
  for (size_t i = 0; i < text.size(); ++i) {
    int c = start + static_cast<int>(i);
    if (c > w->right) break;
    // A negative column loses its leading characters: from -2 the third one appears first.
    if (c >= w->InteriorLeft()) screen_.Put(c, line, static_cast<std::uint8_t>(text[i]), attr);
  }
}

void WindowStack::PrintCentred(int window, int row, std::uint8_t attr, std::string_view text) {
  // An odd blank goes to the right: 5 characters in 10 columns start at 2. Text that is too wide
  // starts at 0 and PrintAt cuts it.
  int column = std::max(0, (InteriorWidth(window) - static_cast<int>(text.size())) / 2);
  PrintAt(window, column, row, attr, text);
}

void WindowStack::PrintOnRow(int window, int row, std::uint8_t attr, std::string_view text) {
  std::uint8_t fill = attr ? attr : AttrOf(window);
  // The blanks span just the interior, so clearing the row spares the frame.
  PrintAt(window, 0, row, fill, std::string(static_cast<size_t>(InteriorWidth(window)), ' '));
  PrintAt(window, 0, row, attr, text);
}

void WindowStack::SetTitleText(int window, std::uint8_t attr, std::string_view text) {
  if (WindowState* w = FindMutable(window)) {
    w->title = std::string(text);
    w->titleAttr = attr;
    // Repaint the top line so a shorter title leaves no remains.
    PaintFrame(screen_, w->left, w->top, w->right, w->bottom, w->frameCode, w->attr, "", w->titleAttr);
    Paint(*w);
  }
}

void WindowStack::ClearRegion(int window, int left, int top, int right, int bottom) {
  const WindowState* w = Find(window);
  if (!w) return;
  // Clamped to the interior so the frame survives: with interior columns 11 to 19, left 2 and
  // right 99 clear 13 to 19.
  int l = std::max(w->InteriorLeft() + left, w->InteriorLeft());
  int r = std::min(w->InteriorLeft() + right, w->InteriorRight());
  int t = std::max(w->InteriorTop() + top, w->InteriorTop());
  int b = std::min(w->InteriorTop() + bottom, w->InteriorBottom());
  screen_.Fill(l, t, r, b, Cell{' ', w->attr});
}

}  // namespace kit

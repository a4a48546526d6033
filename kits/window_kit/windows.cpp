// Windows, frames and text of the window kit.
#include <algorithm>

#include "kits/window_kit/window_kit.h"

namespace kit {
namespace {

// Box characters of code page 437 by frame look:
// top-left, top-right, bottom-left, bottom-right, horizontal top, horizontal bottom, vertical.
struct BoxSet {
  std::uint8_t tl, tr, bl, br, top, bottom, vertical;
};

// The set keeps two horizontals because Thick draws its top and bottom edges with different
// characters. None falls out of the switch to a set of blanks, though PaintFrame tests for None
// before asking for a set.
BoxSet BoxOf(FrameLook::Lines lines) {
  switch (lines) {
    case FrameLook::Lines::Single: return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3};
    case FrameLook::Lines::Double: return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA};
    case FrameLook::Lines::SingleTopDouble: return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xCD, 0xB3};
    case FrameLook::Lines::Thick: return {0xDB, 0xDB, 0xDB, 0xDB, 0xDF, 0xDC, 0xDB};
    case FrameLook::Lines::None: break;
  }
  return {' ', ' ', ' ', ' ', ' ', ' ', ' '};
}

// Only the attribute of a shadowed cell is replaced, so the text underneath stays readable in dim
// colours.
constexpr std::uint8_t kShadowAttr = 0x08;

}  // namespace

// A window stores only its frame code, so painting, saving and the interior arithmetic all come
// back here. A changed entry moves text positions if it gains or loses its lines, and changes the
// area saved on opening if it gains or loses its shadow.
FrameLook FrameLookOf(int frameCode) {
  using L = FrameLook::Lines;
  switch (frameCode) {
    case 0: return {L::None, false};
    case 50: return {L::Single, false};
    case 51: return {L::Double, true};
    case 52: return {L::Single, true};
    case 53: return {L::Double, true};
    case 54: return {L::SingleTopDouble, true};
    case 181: return {L::Double, true};
    case 182: return {L::Double, true};
    case 4: return {L::Double, true};
    case 5: return {L::Double, false};
    case 6: return {L::Single, false};
    case 7: return {L::Single, true};
    case 9: return {L::Double, true};
    default: break;
  }
  // Codes without an entry are read by their low bits: bit 0 picks double lines and bit 1 adds the
  // shadow. Code 3 gives double with shadow, code 8 single without. The entries above win over
  // this rule: code 4 would be single without a shadow by its bits.
  return {(frameCode & 1) ? L::Double : L::Single, (frameCode & 2) != 0};
}

WindowKit::WindowKit(Display& display, InputSource& input) : display_(display), input_(input) {}

// The argument has no effect. Open windows are forgotten, not closed, so no saved cells are put
// back before the screen is blanked.
void WindowKit::KitStart(int) {
  windows_.clear();
  controls_.clear();
  menus_.clear();
  screen_.Clear(0x07);
}

void WindowKit::SetKitOption(int, int) {}

// Slots other than 1 and 2 are ignored.
void WindowKit::BindNavigationKey(int slot, int key) {
  if (slot == 1) navPrev_ = key;
  if (slot == 2) navNext_ = key;
}

void WindowKit::SetMonochromeMapping(bool on) { options_.monochrome = on; }
void WindowKit::SetBrightBackgrounds(bool on) { options_.brightBackgrounds = on; }

// Every window number reads as not open afterwards, and the callers' save buffers are left as they
// were.
void WindowKit::SetScreenLines(int lines) {
  screen_.SetLines(lines);
  windows_.clear();
}

void WindowKit::ClearScreen(std::uint8_t attr) {
  screen_.Clear(attr);
  screen_.cursorVisible = false;
}

void WindowKit::PrintScreen(int column, int line, std::uint8_t attr, std::string_view text) {
  screen_.Write(column, line, text, attr);
}

// Drawing methods change only the cells in screen_; this call hands them to the display. NextEvent
// does it before each read, so a caller waiting for input needs no Refresh of its own.
void WindowKit::Refresh() { display_.Show(screen_, options_); }

void WindowKit::Beep() { display_.Beep(); }

InputEvent WindowKit::NextEvent() {
  Refresh();
  return input_.Next();
}

int WindowKit::WaitKey() {
  for (;;) {
    InputEvent e = NextEvent();
    if (e.kind == InputEvent::Kind::Key) return e.key;
  }
}

// Returns the key's code, or 0 for a press of button 1 that ClickAllowed accepts. Other events,
// refused clicks included, are dropped and the wait goes on.
int WindowKit::WaitKeyOrClick() {
  for (;;) {
    InputEvent e = NextEvent();
    if (e.kind == InputEvent::Kind::Key) return e.key;
    if (e.kind == InputEvent::Kind::MouseDown && e.button == 1 && ClickAllowed(e.column, e.line))
      return 0;
  }
}

// --- mouse ---------------------------------------------------------------

int WindowKit::MouseReset() {
  // The widest limits reach one cell past the screen's size: 80 columns give a maximum of 648. The
  // reset also hides the pointer, so clicks are refused until MouseShow, and it answers -1 with a
  // mouse or 0 without.
  limitXMin_ = 0;
  limitXMax_ = (screen_.Columns() + 1) * 8;
  limitYMin_ = 0;
  limitYMax_ = (screen_.Lines() + 1) * 8;
  mouseShown_ = false;
  return mousePresent_ ? -1 : 0;
}

void WindowKit::MouseShow() { mouseShown_ = true; }
void WindowKit::MouseHide() { mouseShown_ = false; }

void WindowKit::MouseMoveTo(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
}

// The two bounds may come in either order; ClickAllowed relies on the smaller one being stored as
// the minimum.
void WindowKit::MouseLimitX(int min, int max) {
  limitXMin_ = std::min(min, max);
  limitXMax_ = std::max(min, max);
}

void WindowKit::MouseLimitY(int min, int max) {
  limitYMin_ = std::min(min, max);
  limitYMax_ = std::max(min, max);
}

// The pointer's pixel position is the cell's number times eight, which is how
// every dialog's limits are laid out.
bool WindowKit::ClickAllowed(int column, int line) const {
  if (!mousePresent_ || !mouseShown_) return false;
  int x = column * 8;
  int y = line * 8;
  // The 7 pixels let a maximum that ends just short of a cell still take that cell in: with a
  // maximum of 639, column 80 lies at 640 and passes because 640 is at most 646.
  return x >= limitXMin_ && x <= limitXMax_ + 7 && y >= limitYMin_ && y <= limitYMax_ + 7;
}

// --- windows ---------------------------------------------------------------

WindowKit::WindowState* WindowKit::Find(int window) {
  // The pointer leads into the map itself, so changes through it are kept. It stays valid while
  // other windows open or close, but not once this one is erased.
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

const WindowKit::WindowState* WindowKit::Find(int window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

bool WindowKit::WindowOpen(int window) const { return Find(window) != nullptr; }

// Both corners are included and the cells go in line by line, the order Restore reads them in.
// Whatever the buffer held before is lost.
void WindowKit::Save(const CellScreen& screen, int left, int top, int right, int bottom,
                     SaveBuffer& save) {
  save.left = left;
  save.top = top;
  save.right = right;
  save.bottom = bottom;
  save.cells.clear();
  for (int line = top; line <= bottom; ++line)
    for (int column = left; column <= right; ++column) save.cells.push_back(screen.Get(column, line));
  save.holding = true;
}

void WindowKit::Restore(CellScreen& screen, SaveBuffer& save) {
  if (!save.holding) return;
  // The index advances for cells off the screen too; otherwise every later cell would land in the
  // wrong place. Clearing the holding flag at the end makes a second Restore of the same buffer do
  // nothing.
  size_t i = 0;
  for (int line = save.top; line <= save.bottom; ++line)
    for (int column = save.left; column <= save.right; ++column, ++i)
      if (screen.Contains(column, line)) screen.Put(column, line, save.cells[i]);
  save.holding = false;
}

void WindowKit::PaintFrame(int left, int top, int right, int bottom, int frameCode,
                           std::uint8_t attr, std::string_view title, std::uint8_t titleAttr) {
  FrameLook look = FrameLookOf(frameCode);
  // A box needs at least two columns and two lines. A smaller one gets no lines and no title, but
  // its shadow is still painted.
  if (look.lines != FrameLook::Lines::None && right > left && bottom > top) {
    BoxSet b = BoxOf(look.lines);
    for (int column = left + 1; column < right; ++column) {
      screen_.Put(column, top, b.top, attr);
      screen_.Put(column, bottom, b.bottom, attr);
    }
    for (int line = top + 1; line < bottom; ++line) {
      screen_.Put(left, line, b.vertical, attr);
      screen_.Put(right, line, b.vertical, attr);
    }
    screen_.Put(left, top, b.tl, attr);
    screen_.Put(right, top, b.tr, attr);
    screen_.Put(left, bottom, b.bl, attr);
    screen_.Put(right, bottom, b.br, attr);
    if (!title.empty()) {
      // The title is centred between the corners with a blank on each side. With left 10 and right
      // 31 the width is 20, so "Setup" takes 7 cells from column 11 + 13 / 2 = 17. If the blanks
      // do not fit they are dropped, and the bare title is cut to the width.
      int width = right - left - 1;
      std::string shown = " " + std::string(title) + " ";
      if (static_cast<int>(shown.size()) > width) shown = std::string(title.substr(0, std::max(0, width)));
      int column = left + 1 + (width - static_cast<int>(shown.size())) / 2;
      screen_.Write(column, top, shown, titleAttr);
    }
  }
  if (look.shadow) {
    // The shadow lies two columns to the right and one line below, starting one line under the
    // top. Repainting it changes nothing further, since the characters stay and the attribute is
    // fixed.
    for (int line = top + 1; line <= bottom + 1; ++line)
      for (int column = right + 1; column <= right + 2; ++column) {
        Cell c = screen_.Get(column, line);
        screen_.Put(column, line, c.ch, kShadowAttr);
      }
    // This strip stops at the right edge because the loop above has already covered the corner
    // below it.
    for (int column = left + 2; column <= right; ++column) {
      Cell c = screen_.Get(column, bottom + 1);
      screen_.Put(column, bottom + 1, c.ch, kShadowAttr);
    }
  }
}

// Despite the name this repaints the whole frame and its shadow from the record, but leaves the
// interior alone.
void WindowKit::PaintTitle(const WindowState& w) {
  PaintFrame(w.left, w.top, w.right, w.bottom, w.frameCode, w.attr, w.title, w.titleAttr);
}

void WindowKit::OpenWindow(int left, int top, int right, int bottom, int frameCode,
                           std::uint8_t attr, std::string_view title, SaveBuffer& save,
                           int window) {
  FrameLook look = FrameLookOf(frameCode);
  // The save must come before the fill and the frame, and must take in the shadow: a shadowed
  // window from 10,5 to 30,12 saves as far as 32,13. Otherwise closing would leave the shadow
  // behind.
  Save(screen_, left, top, right + (look.shadow ? 2 : 0), bottom + (look.shadow ? 1 : 0), save);
  screen_.Fill(left, top, right, bottom, Cell{' ', attr});
  WindowState w{left, top, right, bottom, frameCode, attr, attr, std::string(title)};
  // A number already in use gets the new record in place of the old one; the older window's cells
  // can then come back only through its own buffer.
  windows_[window] = w;
  PaintTitle(w);
}

// The area comes from the buffer, not from the window's record. Overlapping windows should be
// closed last opened first, or an older buffer wipes out part of a window still open.
void WindowKit::CloseWindow(int window, SaveBuffer& save) {
  Restore(screen_, save);
  windows_.erase(window);
  screen_.cursorVisible = false;
}

// Forgets the window but leaves its picture on the screen and its saved cells unrestored.
void WindowKit::ReleaseWindow(int window) { windows_.erase(window); }

void WindowKit::CloseAllWindows() {
  windows_.clear();
  controls_.clear();
  screen_.cursorVisible = false;
}

void WindowKit::SetTitleAttribute(int window, std::uint8_t attr) {
  if (WindowState* w = Find(window)) {
    w->titleAttr = attr;
    PaintTitle(*w);
  }
}

void WindowKit::ShowWindow(int window) {
  if (WindowState* w = Find(window)) PaintTitle(*w);
}

// Nothing is repainted here. The new attribute shows with the next clear, frame repaint or print
// with attribute 0; the title keeps its own.
void WindowKit::SetWindowAttribute(int window, std::uint8_t attr) {
  if (WindowState* w = Find(window)) w->attr = attr;
}

// Column 0 is the first cell inside the frame: with left 10 that is screen column 11, or 10 for a
// frameless window.
int WindowKit::ScreenColumn(const WindowState& w, int column) const {
  bool framed = FrameLookOf(w.frameCode).lines != FrameLook::Lines::None;
  return w.left + (framed ? 1 : 0) + column;
}

int WindowKit::ScreenLine(const WindowState& w, int row) const {
  bool framed = FrameLookOf(w.frameCode).lines != FrameLook::Lines::None;
  return w.top + (framed ? 1 : 0) + row;
}

int WindowKit::InteriorRight(const WindowState& w) const {
  bool framed = FrameLookOf(w.frameCode).lines != FrameLook::Lines::None;
  return w.right - (framed ? 1 : 0);
}

int WindowKit::InteriorBottom(const WindowState& w) const {
  bool framed = FrameLookOf(w.frameCode).lines != FrameLook::Lines::None;
  return w.bottom - (framed ? 1 : 0);
}

int WindowKit::InteriorWidth(int window) const {
  const WindowState* w = Find(window);
  if (!w) return screen_.Columns();
  // Both ends count, hence the 1: a framed window from 10 to 30 has an interior from 11 to 29,
  // which is 19 columns.
  return InteriorRight(*w) - ScreenColumn(*w, 0) + 1;
}

int WindowKit::InteriorHeight(int window) const {
  const WindowState* w = Find(window);
  if (!w) return screen_.Lines();
  return InteriorBottom(*w) - ScreenLine(*w, 0) + 1;
}

void WindowKit::ClearWindow(int window) {
  const WindowState* w = Find(window);
  if (!w) return;
  screen_.Fill(ScreenColumn(*w, 0), ScreenLine(*w, 0), InteriorRight(*w), InteriorBottom(*w),
               Cell{' ', w->attr});
}

void WindowKit::PrintAt(int window, int column, int row, std::uint8_t attr, std::string_view text) {
  const WindowState* w = Find(window);
  if (!w) {
    // Without a window, position 0,0 means screen cell 1,1. Attribute 0 stands for the default
    // colour here and for the window's own colour below.
    screen_.Write(column + 1, row + 1, text, attr ? attr : 0x07);
    return;
  }
  if (attr == 0) attr = w->attr;
  // Text may run onto the frame (some screens put a hint on a window's
  // bottom line) but never outside the window.
  int line = ScreenLine(*w, row);
  if (row < 0 || line > w->bottom) return;
  int start = ScreenColumn(*w, column);
  for (size_t i = 0; i < text.size(); ++i) {
    int c = start + static_cast<int>(i);
    if (c > w->right) break;
    // With a negative column the leading characters are skipped, so they do not spoil the left
    // frame.
    if (c >= ScreenColumn(*w, 0)) screen_.Put(c, line, static_cast<std::uint8_t>(text[i]), attr);
  }
}

void WindowKit::PrintCentred(int window, int row, std::uint8_t attr, std::string_view text) {
  int width = InteriorWidth(window);
  // Text wider than the interior starts at column 0 and PrintAt cuts it at the window's right
  // edge.
  int column = std::max(0, (width - static_cast<int>(text.size())) / 2);
  PrintAt(window, column, row, attr, text);
}

void WindowKit::PrintOnRow(int window, int row, std::uint8_t attr, std::string_view text) {
  const WindowState* w = Find(window);
  int width = InteriorWidth(window);
  std::uint8_t fill = attr ? attr : (w ? w->attr : 0x07);
  // The row is blanked first so that a shorter text leaves nothing of a longer one.
  PrintAt(window, 0, row, fill, std::string(static_cast<size_t>(width), ' '));
  PrintAt(window, 0, row, attr, text);
}

void WindowKit::SetTitleText(int window, std::uint8_t attr, std::string_view text) {
  if (WindowState* w = Find(window)) {
    w->title = std::string(text);
    w->titleAttr = attr;
    // Repaint the top line so a shorter title leaves no remains.
    PaintFrame(w->left, w->top, w->right, w->bottom, w->frameCode, w->attr, "", w->titleAttr);
    PaintTitle(*w);
  }
}

void WindowKit::ClearRegion(int window, int left, int top, int right, int bottom) {
  const WindowState* w = Find(window);
  if (!w) return;
  // All four edges are clamped to the interior, so an oversized right or bottom clears to the edge
  // and spares the frame.
  int l = std::max(ScreenColumn(*w, left), ScreenColumn(*w, 0));
  int r = std::min(ScreenColumn(*w, right), InteriorRight(*w));
  int t = std::max(ScreenLine(*w, top), ScreenLine(*w, 0));
  int b = std::min(ScreenLine(*w, bottom), InteriorBottom(*w));
  screen_.Fill(l, t, r, b, Cell{' ', w->attr});
}

// Only paints: no window is recorded, no cells are saved and the inside is not filled.
void WindowKit::DrawFrame(int left, int top, int right, int bottom, int frameCode,
                          std::uint8_t attr, std::string_view title) {
  PaintFrame(left, top, right, bottom, frameCode, attr, title, attr);
}

// The position is kept in the edit fields as well as on the screen object. This does not make the
// cursor visible.
void WindowKit::LocateCursor(int window, int column, int row) {
  const WindowState* w = Find(window);
  editColumn_ = w ? ScreenColumn(*w, column) : column + 1;
  editLine_ = w ? ScreenLine(*w, row) : row + 1;
  screen_.cursorColumn = editColumn_;
  screen_.cursorLine = editLine_;
}

}  // namespace kit

/*
 * A menu bar paints its titles on one screen line and opens at most one pull-down below it,
 * keeping the cells each covers so that they can be put back. Create places the titles and drops
 * earlier menus, so Define comes after it; Activate saves and paints the line, Handle takes one
 * event at a time, and Remove restores the screen. openMenu_ and menuItem_ count from 1. Keys and
 * clicks both change the pull-down through OpenPullDown and ClosePullDown, which keep the saved
 * cells and the bar's look in step.
 */
#include "kits/window_kit/menu_bar.h"

#include <algorithm>
#include <cctype>

#include "kits/window_kit/frame.h"
#include "kits/window_kit/keys.h"

namespace kit {
namespace {

// Trades text and background colours: 0x17 becomes 0x71. The text's bright bit is dropped, so 0x1F
// gives 0x71 as well.
std::uint8_t Swapped(std::uint8_t attr) {
  return static_cast<std::uint8_t>(((attr & 0x07) << 4) | ((attr >> 4) & 0x0F));
}

// Gives 0 for a blank text, which no key matches, since HandleKey looks only for letters that are
// not 0.
char FirstLetter(const std::string& text) {
  for (char c : text)
    if (c != ' ') return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return 0;
}

std::uint8_t AttrOr(const std::vector<std::uint8_t>& attrs, size_t i, std::uint8_t fallback) {
  return i < attrs.size() ? attrs[i] : fallback;
}

}  // namespace

void MenuBar::Create(int window, int count, const std::vector<std::uint8_t>& attrs,
                     const std::vector<std::string>& titles) {
  menus_.clear();
  barAttrs_ = attrs;
  openMenu_ = 0;
  barSave_ = SaveBuffer{};
  if (const WindowState* w = windows_.Find(window)) {
    barSave_.top = std::max(1, w->top - 2);
    barSave_.left = w->left;
    barSave_.right = w->right;
  } else {
    barSave_.top = 1;
    barSave_.left = 1;
    barSave_.right = screen_.Columns();
  }
  // One cell stays free before each title for the blank PaintBar writes there. From left 1, a
  // 4-letter title sits at column 2 and the next at 7.
  int column = barSave_.left + 1;
  for (int i = 0; i < count && i < static_cast<int>(titles.size()); ++i) {
    Menu m;
    m.title = titles[static_cast<size_t>(i)];
    m.titleColumn = column;
    column += static_cast<int>(m.title.size()) + 1;
    menus_.push_back(m);
  }
}

void MenuBar::Define(int menu, int itemCount, const std::vector<std::uint8_t>& attrs,
                     const std::vector<std::string>& items, const std::string& letters) {
  if (menu < 1 || menu > static_cast<int>(menus_.size())) return;
  Menu& m = menus_[static_cast<size_t>(menu - 1)];
  // A negative count gives no items, and one that is too large stops at the items given.
  size_t n = std::min(items.size(), static_cast<size_t>(std::max(0, itemCount)));
  m.items.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n));
  m.letters.clear();
  // Exactly one letter is stored per item, since HandleKey indexes letters by item number.
  for (size_t i = 0; i < n; ++i)
    m.letters += i < letters.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(letters[i])))
                                    : FirstLetter(m.items[i]);
  m.attrs = attrs;
  m.width = 0;
  // The extra column leaves a blank after the longest item.
  for (const std::string& item : m.items) m.width = std::max(m.width, static_cast<int>(item.size()) + 1);
}

void MenuBar::PaintBar() {
  int line = barSave_.top;
  std::uint8_t normal = AttrOr(barAttrs_, 0, 0x17);
  std::uint8_t letter = AttrOr(barAttrs_, 1, 0x1F);
  screen_.Fill(barSave_.left, line, barSave_.right, line, Cell{' ', normal});
  for (size_t i = 0; i < menus_.size(); ++i) {
    const Menu& m = menus_[i];
    bool open = openMenu_ == static_cast<int>(i) + 1;
    std::uint8_t attr = open ? Swapped(normal) : normal;
    screen_.Write(m.titleColumn - 1, line, " " + m.title, attr);
    size_t first = m.title.find_first_not_of(' ');
    // The open title gets no letter colour, so its swapped look stays whole.
    if (first != std::string::npos && !open)
      screen_.Put(m.titleColumn + static_cast<int>(first), line,
                  static_cast<std::uint8_t>(m.title[first]), letter);
  }
}

void MenuBar::Activate() {
  // A second call would save the painted bar as if it were the screen beneath it.
  if (active_) return;
  SaveCells(screen_, barSave_.left, barSave_.top, barSave_.right, barSave_.top, barSave_);
  active_ = true;
  openMenu_ = 0;
  PaintBar();
}

MenuBar::Box MenuBar::PullDownBox(const Menu& m) const {
  int left = m.titleColumn - 1;
  int top = barSave_.top + 1;
  return {left, top, left + m.width + 1, top + static_cast<int>(m.items.size()) + 1};
}

void MenuBar::PaintPullDown() {
  if (openMenu_ == 0) return;
  const Menu& m = menus_[static_cast<size_t>(openMenu_ - 1)];
  std::uint8_t normal = AttrOr(m.attrs, 0, 0x70);
  std::uint8_t frame = AttrOr(m.attrs, 3, normal);
  Box box = PullDownBox(m);
  PaintFrame(screen_, box.left, box.top, box.right, box.bottom, 52, frame, "", frame);
  for (size_t i = 0; i < m.items.size(); ++i) {
    std::string text = m.items[i];
    text.resize(static_cast<size_t>(m.width), ' ');
    bool current = static_cast<int>(i) + 1 == menuItem_;
    screen_.Write(box.left + 1, box.top + 1 + static_cast<int>(i), text, current ? Swapped(normal) : normal);
  }
}

void MenuBar::OpenPullDown(int menu) {
  // pullSave_ holds the cells of one pull-down, so the old one must be put back before the next is
  // saved. A menu number out of range therefore just closes.
  ClosePullDown();
  if (menu < 1 || menu > static_cast<int>(menus_.size())) return;
  Box box = PullDownBox(menus_[static_cast<size_t>(menu - 1)]);
  // Two more columns and one more line take in the room a frame's shadow needs.
  SaveCells(screen_, box.left, box.top, box.right + 2, box.bottom + 1, pullSave_);
  openMenu_ = menu;
  menuItem_ = 1;
  PaintBar();
  PaintPullDown();
}

void MenuBar::ClosePullDown() {
  if (openMenu_ == 0) return;
  RestoreCells(screen_, pullSave_);
  // Cleared before PaintBar, which would otherwise still show the title as open.
  openMenu_ = 0;
  PaintBar();
}

bool MenuBar::ClickArea(int& left, int& top, int& right, int& bottom) const {
  if (menus_.empty()) return false;
  const Menu& last = menus_.back();
  left = menus_.front().titleColumn - 1;
  right = last.titleColumn + static_cast<int>(last.title.size()) - 1;
  top = barSave_.top;
  bottom = top;
  for (const Menu& m : menus_) {
    if (m.items.empty()) continue;
    const Box box = PullDownBox(m);
    // The frame's own cells choose nothing, so they are left out. The result is one rectangle
    // around all menus, and HandleClick sorts out the cells between them.
    left = std::min(left, box.left + 1);
    right = std::max(right, box.right - 1);
    bottom = std::max(bottom, box.bottom - 1);
  }
  return true;
}

int MenuBar::MenuAtColumn(int column) const {
  for (size_t i = 0; i < menus_.size(); ++i) {
    const Menu& m = menus_[i];
    // The blank before a title counts as part of it: 4 letters at column 7 answer from 6 to 10.
    if (column >= m.titleColumn - 1 && column < m.titleColumn + static_cast<int>(m.title.size()))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

MenuPollResult MenuBar::Showing() const { return MenuPollResult{openMenu_, openMenu_ ? menuItem_ : 0, 0, 0}; }

std::optional<MenuPollResult> MenuBar::HandleClick(const InputEvent& e) {
  if (e.button != 1 || !mouse_.Active()) return std::nullopt;
  if (!mouse_.ClickAllowed(e.column, e.line)) {
    // A click anywhere off the open pull-down closes it, limits or not.
    if (openMenu_ == 0) return std::nullopt;
    ClosePullDown();
    return MenuPollResult{0, 0, 0, 0};
  }
  if (e.line == barSave_.top) {
    int menu = MenuAtColumn(e.column);
    // A click on the title already open leaves its pull-down as it is.
    if (menu != 0 && menu != openMenu_) OpenPullDown(menu);
    else if (menu == 0) ClosePullDown();
    return Showing();
  }
  if (openMenu_ == 0) return std::nullopt;
  const Menu& m = menus_[static_cast<size_t>(openMenu_ - 1)];
  int index = e.line - (barSave_.top + 2) + 1;
  if (e.column >= m.titleColumn && e.column < m.titleColumn + m.width && index >= 1 &&
      index <= static_cast<int>(m.items.size())) {
    // Copied first, because ClosePullDown sets openMenu_ to 0.
    int menu = openMenu_;
    ClosePullDown();
    return MenuPollResult{menu, index, 1, keys::Enter};
  }
  ClosePullDown();
  return MenuPollResult{0, 0, 0, 0};
}

MenuPollResult MenuBar::HandleKey(int key) {
  int count = static_cast<int>(menus_.size());
  // Tested before anything else, so Alt + letter also switches menus while one is open.
  if (char letter = keys::AltLetter(key)) {
    for (int i = 0; i < count; ++i)
      if (FirstLetter(menus_[static_cast<size_t>(i)].title) == letter) {
        OpenPullDown(i + 1);
        break;
      }
    return MenuPollResult{openMenu_, openMenu_ ? menuItem_ : 0, 0, key};
  }
  if (openMenu_ == 0) {
    if (key == keys::F10 && count > 0) {
      OpenPullDown(1);
      return MenuPollResult{openMenu_, menuItem_, 0, key};
    }
    return MenuPollResult{0, 0, 0, key};
  }
  const Menu& m = menus_[static_cast<size_t>(openMenu_ - 1)];
  int items = static_cast<int>(m.items.size());
  if (key == keys::Esc) {
    ClosePullDown();
    // Esc is used up here and reported as key 0; with no pull-down open it is passed on as
    // pressed.
    return MenuPollResult{0, 0, 0, 0};
  }
  if (key == keys::Enter) {
    int menu = openMenu_;
    int item = menuItem_;
    ClosePullDown();
    return MenuPollResult{menu, item, 1, key};
  }
  if (key == keys::Up || key == keys::Down) {
    if (items > 0) {
      // Wraps round at both ends: with 4 items, Up from 1 goes to 4 and Down from 4 to 1.
      menuItem_ = key == keys::Up ? (menuItem_ == 1 ? items : menuItem_ - 1)
                                  : (menuItem_ == items ? 1 : menuItem_ + 1);
      PaintPullDown();
    }
    return MenuPollResult{openMenu_, menuItem_, 0, key};
  }
  bool next = key == keys::Right || navigation_.IsNext(key);
  bool prev = key == keys::Left || navigation_.IsPrevious(key);
  if ((next || prev) && count > 0) {
    int menu = openMenu_ + (next ? 1 : -1);
    // Going past either end wraps to the other; OpenPullDown closes the menu left behind and
    // starts on item 1.
    if (menu < 1) menu = count;
    if (menu > count) menu = 1;
    OpenPullDown(menu);
    return MenuPollResult{openMenu_, menuItem_, 0, key};
  }
  // The stored letters are upper case, so either case chooses, and the first match wins. A letter
  // bound as a navigation key never gets this far while it is bound.
  if (key > 0x20 && key < 0x7F) {
    char letter = static_cast<char>(std::toupper(key));
    for (int i = 0; i < items; ++i)
      if (m.letters[static_cast<size_t>(i)] == letter) {
        int menu = openMenu_;
        ClosePullDown();
        return MenuPollResult{menu, i + 1, 1, key};
      }
  }
  return MenuPollResult{openMenu_, menuItem_, 0, key};
}

std::optional<MenuPollResult> MenuBar::Handle(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::MouseDown) return HandleClick(e);
  if (e.kind != InputEvent::Kind::Key) return std::nullopt;
  return HandleKey(e.key);
}

void MenuBar::Remove() {
  // Must come before the bar's cells are restored, since closing repaints the bar line and would
  // draw over them.
  ClosePullDown();
  if (active_) RestoreCells(screen_, barSave_);
  active_ = false;
}

void MenuBar::Free() {
  Remove();
  menus_.clear();
}

}  // namespace kit

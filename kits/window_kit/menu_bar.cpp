// The pull-down menu bar: Alt + a title's first letter (or F10) opens a menu,
// Up/Down move within it, the navigation keys and Left/Right move between
// menus, Enter or a click chooses, Esc closes the pull-down.
#include <algorithm>
#include <cctype>

#include "kits/window_kit/window_kit.h"

namespace kit {
namespace {

std::uint8_t Swapped(std::uint8_t attr) {
  return static_cast<std::uint8_t>(((attr & 0x07) << 4) | ((attr >> 4) & 0x0F));
}

char FirstLetter(const std::string& text) {
  for (char c : text)
    if (c != ' ') return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return 0;
}

std::uint8_t AttrOr(const std::vector<std::uint8_t>& attrs, size_t i, std::uint8_t fallback) {
  return i < attrs.size() ? attrs[i] : fallback;
}

}  // namespace

// The bar sits two lines above the window it is created for, across that
// window's columns; with no such window, across the top line.
struct BarPlace {
  int line, left, right;
};

static BarPlace PlaceOf(const CellScreen& screen, bool found, int top, int left, int right) {
  if (!found) return {1, 1, screen.Columns()};
  return {std::max(1, top - 2), left, right};
}

void WindowKit::MenuBarCreate(int window, int count, const std::vector<std::uint8_t>& attrs,
                              const std::vector<std::string>& titles) {
  menus_.clear();
  barAttrs_ = attrs;
  openMenu_ = 0;
  const WindowState* w = Find(window);
  BarPlace p = PlaceOf(screen_, w != nullptr, w ? w->top : 0, w ? w->left : 0, w ? w->right : 0);
  barSave_ = SaveBuffer{};
  barSave_.top = p.line;
  barSave_.left = p.left;
  barSave_.right = p.right;
  int column = p.left + 1;
  for (int i = 0; i < count && i < static_cast<int>(titles.size()); ++i) {
    Menu m;
    m.title = titles[static_cast<size_t>(i)];
    m.titleColumn = column;
    column += static_cast<int>(m.title.size()) + 1;
    menus_.push_back(m);
  }
}

void WindowKit::MenuDefine(int menu, int itemCount, int, const std::vector<std::uint8_t>& attrs,
                           const std::vector<std::string>& items) {
  if (menu < 1 || menu > static_cast<int>(menus_.size())) return;
  Menu& m = menus_[static_cast<size_t>(menu - 1)];
  m.items.assign(items.begin(), items.begin() + std::min<size_t>(items.size(), static_cast<size_t>(std::max(0, itemCount))));
  m.attrs = attrs;
  m.width = 0;
  for (const std::string& item : m.items) m.width = std::max(m.width, static_cast<int>(item.size()) + 1);
}

void WindowKit::PaintMenuBar() {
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
    if (first != std::string::npos && !open)
      screen_.Put(m.titleColumn + static_cast<int>(first), line,
                  static_cast<std::uint8_t>(m.title[first]), letter);
  }
}

void WindowKit::MenuActivate() {
  if (barActive_) return;
  Save(screen_, barSave_.left, barSave_.top, barSave_.right, barSave_.top, barSave_);
  barActive_ = true;
  openMenu_ = 0;
  PaintMenuBar();
}

void WindowKit::PaintPullDown() {
  if (openMenu_ == 0) return;
  const Menu& m = menus_[static_cast<size_t>(openMenu_ - 1)];
  std::uint8_t normal = AttrOr(m.attrs, 0, 0x70);
  std::uint8_t frame = AttrOr(m.attrs, 3, normal);
  int left = m.titleColumn - 1;
  int top = barSave_.top + 1;
  int right = left + m.width + 1;
  int bottom = top + static_cast<int>(m.items.size()) + 1;
  PaintFrame(left, top, right, bottom, 52, frame, "", frame);
  for (size_t i = 0; i < m.items.size(); ++i) {
    std::string text = m.items[i];
    text.resize(static_cast<size_t>(m.width), ' ');
    bool current = static_cast<int>(i) + 1 == menuItem_;
    screen_.Write(left + 1, top + 1 + static_cast<int>(i), text, current ? Swapped(normal) : normal);
  }
}

void WindowKit::OpenPullDown(int menu) {
  ClosePullDown();
  if (menu < 1 || menu > static_cast<int>(menus_.size())) return;
  const Menu& m = menus_[static_cast<size_t>(menu - 1)];
  int left = m.titleColumn - 1;
  int top = barSave_.top + 1;
  int right = left + m.width + 1;
  int bottom = top + static_cast<int>(m.items.size()) + 1;
  Save(screen_, left, top, right + 2, bottom + 1, pullSave_);
  openMenu_ = menu;
  menuItem_ = 1;
  PaintMenuBar();
  PaintPullDown();
}

void WindowKit::ClosePullDown() {
  if (openMenu_ == 0) return;
  Restore(screen_, pullSave_);
  openMenu_ = 0;
  PaintMenuBar();
}

int WindowKit::MenuAtColumn(int column) const {
  for (size_t i = 0; i < menus_.size(); ++i) {
    const Menu& m = menus_[i];
    if (column >= m.titleColumn - 1 && column < m.titleColumn + static_cast<int>(m.title.size()))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

MenuPollResult WindowKit::MenuPoll() {
  int count = static_cast<int>(menus_.size());
  for (;;) {
    InputEvent e = NextEvent();
    MenuPollResult r{openMenu_, openMenu_ ? menuItem_ : 0, 0, 0};
    if (e.kind == InputEvent::Kind::MouseDown) {
      if (e.button != 1 || !ClickAllowed(e.column, e.line)) continue;
      if (e.line == barSave_.top) {
        int menu = MenuAtColumn(e.column);
        if (menu != 0 && menu != openMenu_) OpenPullDown(menu);
        else if (menu == 0) ClosePullDown();
        return MenuPollResult{openMenu_, openMenu_ ? menuItem_ : 0, 0, 0};
      }
      if (openMenu_ != 0) {
        const Menu& m = menus_[static_cast<size_t>(openMenu_ - 1)];
        int left = m.titleColumn;
        int first = barSave_.top + 2;
        int index = e.line - first + 1;
        if (e.column >= left && e.column < left + m.width && index >= 1 &&
            index <= static_cast<int>(m.items.size())) {
          int menu = openMenu_;
          ClosePullDown();
          return MenuPollResult{menu, index, 1, keys::Enter};
        }
        ClosePullDown();
        return MenuPollResult{0, 0, 0, 0};
      }
      continue;
    }
    if (e.kind != InputEvent::Kind::Key) continue;
    int key = e.key;
    r.key = key;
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
      return r;
    }
    const Menu& m = menus_[static_cast<size_t>(openMenu_ - 1)];
    int items = static_cast<int>(m.items.size());
    if (key == keys::Esc) {
      ClosePullDown();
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
        menuItem_ = key == keys::Up ? (menuItem_ == 1 ? items : menuItem_ - 1)
                                    : (menuItem_ == items ? 1 : menuItem_ + 1);
        PaintPullDown();
      }
      return MenuPollResult{openMenu_, menuItem_, 0, key};
    }
    bool next = key == keys::Right || (navNext_ != 0 && key == navNext_);
    bool prev = key == keys::Left || (navPrev_ != 0 && key == navPrev_);
    if ((next || prev) && count > 0) {
      int menu = openMenu_ + (next ? 1 : -1);
      if (menu < 1) menu = count;
      if (menu > count) menu = 1;
      OpenPullDown(menu);
      return MenuPollResult{openMenu_, menuItem_, 0, key};
    }
    if (key > 0x20 && key < 0x7F) {
      char letter = static_cast<char>(std::toupper(key));
      for (int i = 0; i < items; ++i)
        if (FirstLetter(m.items[static_cast<size_t>(i)]) == letter) {
          int menu = openMenu_;
          ClosePullDown();
          return MenuPollResult{menu, i + 1, 1, key};
        }
    }
    return MenuPollResult{openMenu_, menuItem_, 0, key};
  }
}

void WindowKit::MenuRemove() {
  ClosePullDown();
  if (barActive_) Restore(screen_, barSave_);
  barActive_ = false;
}

void WindowKit::MenuFree() {
  MenuRemove();
  menus_.clear();
}

}  // namespace kit

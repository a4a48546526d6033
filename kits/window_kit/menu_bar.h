#pragma once
// The pull-down menu bar: Alt + a title's first letter (or F10) opens a menu,
// Up/Down move within it, the navigation keys and Left/Right move between
// menus, Enter, an item's first letter or a click chooses, Esc closes the
// pull-down.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kits/window_kit/backends.h"
#include "kits/window_kit/mouse_limits.h"
#include "kits/window_kit/navigation_keys.h"
#include "kits/window_kit/poll_results.h"
#include "kits/window_kit/save_buffer.h"
#include "kits/window_kit/window_stack.h"

namespace kit {

class MenuBar {
 public:
  MenuBar(CellScreen& screen, const WindowStack& windows, const MouseLimits& mouse,
          const NavigationKeys& navigation)
      : screen_(screen), windows_(windows), mouse_(mouse), navigation_(navigation) {}

  // The bar sits two lines above the window it is created for, across that
  // window's columns; with no such window, across the top line.
  void Create(int window, int count, const std::vector<std::uint8_t>& attrs,
              const std::vector<std::string>& titles);
  // `letters` holds the letter that chooses each item in turn; an item
  // beyond it is chosen by its first letter.
  void Define(int menu, int itemCount, const std::vector<std::uint8_t>& attrs,
              const std::vector<std::string>& items, const std::string& letters = {});
  void Activate();
  // One event while the bar waits; a result when the caller is to hear of it.
  std::optional<MenuPollResult> Handle(const InputEvent& event);
  void Remove();
  void Free();
  int OpenMenu() const { return openMenu_; }
  // The screen cells a click on the bar can choose something in: the
  // titles' line and every pull-down's item lines; false with no menus.
  bool ClickArea(int& left, int& top, int& right, int& bottom) const;

 private:
  struct Menu {
    std::string title;
    int titleColumn = 0;
    int width = 0;
    std::vector<std::string> items;
    std::string letters;  // one per item, upper case
    std::vector<std::uint8_t> attrs;
  };
  struct Box {
    int left, top, right, bottom;
  };

  Box PullDownBox(const Menu& m) const;
  void PaintBar();
  void OpenPullDown(int menu);
  void ClosePullDown();
  void PaintPullDown();
  int MenuAtColumn(int column) const;
  MenuPollResult Showing() const;
  std::optional<MenuPollResult> HandleClick(const InputEvent& event);
  MenuPollResult HandleKey(int key);

  CellScreen& screen_;
  const WindowStack& windows_;
  const MouseLimits& mouse_;
  const NavigationKeys& navigation_;

  std::vector<Menu> menus_;
  std::vector<std::uint8_t> barAttrs_;
  bool active_ = false;
  int openMenu_ = 0;  // 0 = no pull-down open
  int menuItem_ = 1;
  SaveBuffer barSave_;
  SaveBuffer pullSave_;
};

}  // namespace kit

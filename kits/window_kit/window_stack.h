#pragma once
// The open windows by the numbers their callers give them: opening saves the
// cells under a window (its shadow included) into the caller's buffer and
// closing puts them back. Text is placed by window-relative column and row,
// counted from 0 inside the frame.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "kits/window_kit/cell_screen.h"
#include "kits/window_kit/save_buffer.h"

namespace kit {

struct WindowState {
  int left, top, right, bottom;
  int frameCode;
  std::uint8_t attr;
  std::uint8_t titleAttr;
  std::string title;

  // The interior's corners on the screen (a frameless window has no frame to skip).
  int InteriorLeft() const;
  int InteriorTop() const;
  int InteriorRight() const;
  int InteriorBottom() const;
};

struct ScreenPoint {
  int column, line;
};

class WindowStack {
 public:
  explicit WindowStack(CellScreen& screen) : screen_(screen) {}

  void Open(int left, int top, int right, int bottom, int frameCode, std::uint8_t attr,
            std::string_view title, SaveBuffer& save, int window);
  void Close(int window, SaveBuffer& save);
  void Release(int window);
  void ForgetAll();
  bool IsOpen(int window) const { return Find(window) != nullptr; }
  const WindowState* Find(int window) const;
  // One above the highest open window's number (1 with none open).
  int FreeNumber() const;

  void SetTitleAttribute(int window, std::uint8_t attr);
  void Repaint(int window);
  void SetAttribute(int window, std::uint8_t attr);
  void ClearInterior(int window);
  void PrintAt(int window, int column, int row, std::uint8_t attr, std::string_view text);
  void PrintCentred(int window, int row, std::uint8_t attr, std::string_view text);
  void PrintOnRow(int window, int row, std::uint8_t attr, std::string_view text);
  void SetTitleText(int window, std::uint8_t attr, std::string_view text);
  void ClearRegion(int window, int left, int top, int right, int bottom);

  // Where a window position lies on the screen; with no such window the
  // position counts from the screen's top-left cell.
  ScreenPoint ToScreen(int window, int column, int row) const;
  int InteriorWidth(int window) const;
  int InteriorHeight(int window) const;
  // The window's own attribute, or light grey on black without one.
  std::uint8_t AttrOf(int window) const;

  CellScreen& Screen() { return screen_; }

 private:
  WindowState* FindMutable(int window);
  void Paint(const WindowState& w);

  CellScreen& screen_;
  std::map<int, WindowState> windows_;
};

}  // namespace kit

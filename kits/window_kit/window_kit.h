#pragma once
// The text window kit: windows that save what lies under them, frames,
// text, push buttons, input fields, pick and mark lists, the pull-down menu
// bar and the mouse, over an in-memory CellScreen. Screen columns and lines
// count from 1; text inside a window is placed by window-relative column and
// row counted from 0 inside the frame. Nothing here talks to a terminal: the
// kit shows its screen through a Display and reads events from an
// InputSource (kits/window_kit/backends.h).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/window_kit/backends.h"
#include "kits/window_kit/cell_screen.h"
#include "kits/window_kit/field_editor.h"
#include "kits/window_kit/keys.h"

namespace kit {

// Caller-owned memory for the screen under a window.
struct SaveBuffer {
  int left = 0, top = 0, right = -1, bottom = -1;
  std::vector<Cell> cells;
  bool holding = false;
};

// Field flags of DefineField / EditField.
inline constexpr int kFieldUpperCase = 0x0001;  // typed letters become upper case
inline constexpr int kFieldExitWhenFull = 0x0002;  // the edit ends (as Enter) once the field is full

// What a frame code looks like; see FrameLookOf.
struct FrameLook {
  enum class Lines { None, Single, Double, SingleTopDouble, Thick };
  Lines lines = Lines::None;
  bool shadow = false;
};
// Maps the programs' frame codes onto the kit's few frame and shadow looks.
FrameLook FrameLookOf(int frameCode);

struct PollResult {
  int item = 0;  // the chosen control, or the current one while flag is 0
  int flag = 0;  // non-zero once the user confirmed a control
  int key = 0;   // the last key; for a chosen list entry its number from 1
};

struct MenuPollResult {
  int menu = 0;
  int item = 0;
  int flag = 0;  // 1 when an item was chosen
  int key = 0;
};

class WindowKit {
 public:
  WindowKit(Display& display, InputSource& input);

  // --- start-up and options ------------------------------------------
  void KitStart(int mode);
  void SetKitOption(int option, int value);
  // Slot 1 moves to the previous control, slot 2 to the next; key 0 unbinds.
  void BindNavigationKey(int slot, int key);
  void SetMonochromeMapping(bool on);
  void SetBrightBackgrounds(bool on);
  bool Monochrome() const { return options_.monochrome; }

  // --- the whole screen -----------------------------------------------
  CellScreen& Screen() { return screen_; }
  const CellScreen& Screen() const { return screen_; }
  void SetScreenLines(int lines);
  void ClearScreen(std::uint8_t attr);
  // Writes straight to the screen at a screen position (no window).
  void PrintScreen(int column, int line, std::uint8_t attr, std::string_view text);
  // Shows the screen as it is now (the kit does this itself before it waits).
  void Refresh();
  void Beep();
  // Waits for a key on the keyboard; mouse events are passed over.
  int WaitKey();
  // Waits for a key or a left click inside the mouse limits (0 is returned for a click).
  int WaitKeyOrClick();

  // --- mouse, in pixels of 8 per column and line -------------------------
  int MouseReset();  // -1 present, 0 absent
  void SetMousePresent(bool present) { mousePresent_ = present; }
  void MouseShow();
  void MouseHide();
  bool MouseShown() const { return mouseShown_; }
  void MouseMoveTo(int x, int y);
  void MouseLimitX(int min, int max);
  void MouseLimitY(int min, int max);
  // True when a click on this cell lies inside the limits and the pointer is shown.
  bool ClickAllowed(int column, int line) const;

  // --- windows -----------------------------------------------------------
  void OpenWindow(int left, int top, int right, int bottom, int frameCode, std::uint8_t attr,
                  std::string_view title, SaveBuffer& save, int window);
  void CloseWindow(int window, SaveBuffer& save);  // restores what lay under it
  void ReleaseWindow(int window);                   // forgets it, leaves its image
  void CloseAllWindows();                           // forgets every window
  bool WindowOpen(int window) const;

  void SetTitleAttribute(int window, std::uint8_t attr);
  void ShowWindow(int window);
  void SetWindowAttribute(int window, std::uint8_t attr);
  void ClearWindow(int window);
  // attr 0 = the window's attribute.
  void PrintAt(int window, int column, int row, std::uint8_t attr, std::string_view text);
  void PrintCentred(int window, int row, std::uint8_t attr, std::string_view text);
  // Clears the row, then writes the text from column 0.
  void PrintOnRow(int window, int row, std::uint8_t attr, std::string_view text);
  void SetTitleText(int window, std::uint8_t attr, std::string_view text);
  void ClearRegion(int window, int left, int top, int right, int bottom);
  void DrawFrame(int left, int top, int right, int bottom, int frameCode, std::uint8_t attr,
                 std::string_view title);
  // Puts the text cursor at a window position (where EditField edits).
  void LocateCursor(int window, int column, int row);
  // The interior's width and height of a window.
  int InteriorWidth(int window) const;
  int InteriorHeight(int window) const;

  // --- controls, one group at a time ------------------------------------
  void BeginControls(int window, int count, int current);
  void DefineButton(int id, int column, int row, int style, std::uint8_t attr, int state,
                    std::string_view caption, std::uint8_t highlightAttr);
  // The typed text lands in *value, whose length on entry is the field width.
  void DefineField(int id, int column, int row, std::string_view label, std::uint8_t attr,
                   int flags, std::string_view allowed, std::string* value);
  void PickList(int id, int column, int row, int width, int visibleLines, int first, int count,
                const std::vector<std::string>& items, std::uint8_t normal, std::uint8_t highlight,
                std::uint8_t frame, int flag);
  void MarkList(int id, int column, int row, int width, int visibleLines, int first, int count,
                const std::vector<std::string>& items, std::uint8_t normal, std::uint8_t highlight,
                std::uint8_t frame, std::uint8_t markChar);
  // Makes control n (from 1, in definition order) the current one.
  void FocusField(int n);
  int CurrentControl() const { return current_; }
  // Marks of the mark list (entries from 1).
  bool Marked(int entry) const;
  int MarkedCount() const;
  void EndControls();

  // Waits for one event and reports it: see PollResult.
  PollResult PollEvent();

  // Edits `value` (its length is the width) at the window's cursor; returns
  // the key that ended the edit (Enter, Esc, Tab, arrows Up/Down, PgUp/PgDn, F-keys).
  int EditField(int window, std::string& value, int flags, std::string_view allowed);

  // --- the pull-down menu bar (screen line 1) ----------------------------
  void MenuBarCreate(int window, int count, const std::vector<std::uint8_t>& attrs,
                     const std::vector<std::string>& titles);
  void MenuDefine(int menu, int itemCount, int width, const std::vector<std::uint8_t>& attrs,
                  const std::vector<std::string>& items);
  void MenuActivate();
  MenuPollResult MenuPoll();
  void MenuRemove();
  void MenuFree();
  int OpenMenu() const { return openMenu_; }

 private:
  struct WindowState {
    int left, top, right, bottom;
    int frameCode;
    std::uint8_t attr;
    std::uint8_t titleAttr;
    std::string title;
  };
  struct Control {
    enum class Kind { Button, Field, List } kind;
    int id = 0;
    int column = 0, row = 0;
    int style = 0;
    std::uint8_t attr = 0, highlight = 0, frame = 0;
    std::string text;  // caption or label
    // fields
    int flags = 0;
    std::string allowed;
    std::string* value = nullptr;
    // lists
    int width = 0, visible = 0, count = 0, top = 0, selected = 0;
    std::vector<std::string> items;
    bool marking = false;
    std::uint8_t markChar = 0;
    std::vector<bool> marks;
  };
  struct Menu {
    std::string title;
    int titleColumn = 0;
    int width = 0;
    std::vector<std::string> items;
    std::vector<std::uint8_t> attrs;
  };

  WindowState* Find(int window);
  const WindowState* Find(int window) const;
  void PaintFrame(int left, int top, int right, int bottom, int frameCode, std::uint8_t attr,
                  std::string_view title, std::uint8_t titleAttr);
  void PaintTitle(const WindowState& w);
  int ScreenColumn(const WindowState& w, int column) const;
  int ScreenLine(const WindowState& w, int row) const;
  int InteriorRight(const WindowState& w) const;
  int InteriorBottom(const WindowState& w) const;
  static void Save(const CellScreen& screen, int left, int top, int right, int bottom,
                   SaveBuffer& save);
  static void Restore(CellScreen& screen, SaveBuffer& save);

  InputEvent NextEvent();
  void AddControl(Control c);
  void PaintControl(const Control& c, bool current);
  void PaintList(const Control& c, bool current);
  void PaintField(const Control& c, bool current);
  int NextControl(int from, int step) const;
  void MoveList(Control& c, int toEntry);
  PollResult HandleListKey(Control& c, int key);
  std::optional<PollResult> HandleClick(const InputEvent& e);
  PollResult FieldKey(Control& c, int key);

  int EditFieldAt(int column, int line, std::string& value, int flags, std::string_view allowed,
                  std::uint8_t attr);

  void PaintMenuBar();
  void OpenPullDown(int menu);
  void ClosePullDown();
  void PaintPullDown();
  int MenuAtColumn(int column) const;

  Display& display_;
  InputSource& input_;
  CellScreen screen_;
  DisplayOptions options_;

  std::map<int, WindowState> windows_;
  int navPrev_ = 0, navNext_ = 0;

  bool mousePresent_ = true;
  bool mouseShown_ = false;
  int mouseX_ = 0, mouseY_ = 0;
  int limitXMin_ = 0, limitXMax_ = 639, limitYMin_ = 0, limitYMax_ = 199;

  int groupWindow_ = 0;
  int groupSize_ = 0;
  int current_ = 1;  // from 1
  std::vector<Control> controls_;
  int editColumn_ = 1, editLine_ = 1;  // where EditField edits (set by LocateCursor)
  FieldEditor field_;  // the editing state of the current field

  std::vector<Menu> menus_;
  std::vector<std::uint8_t> barAttrs_;
  bool barActive_ = false;
  int openMenu_ = 0;  // 0 = no pull-down open
  int menuItem_ = 1;
  SaveBuffer barSave_;
  SaveBuffer pullSave_;
};

}  // namespace kit

#pragma once
// The text window kit: windows that save what lies under them, frames,
// text, push buttons, input fields, pick and mark lists, the pull-down menu
// bar and the mouse, over an in-memory CellScreen. Screen columns and lines
// count from 1; text inside a window is placed by window-relative column and
// row counted from 0 inside the frame. Nothing here talks to a terminal: the
// kit shows its screen through a Display and reads events from an
// InputSource (kits/window_kit/backends.h).
//
// WindowKit is the one object the programs call; it hands each call to the
// part that owns the job (window_stack.h, control_group.h and the controls,
// menu_bar.h, mouse_limits.h), which this header keeps out of sight so a
// change inside a part rebuilds the kit alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kits/window_kit/backends.h"
#include "kits/window_kit/cell_screen.h"
#include "kits/window_kit/field_flags.h"
#include "kits/window_kit/keys.h"
#include "kits/window_kit/poll_results.h"
#include "kits/window_kit/save_buffer.h"
#include "kits/window_kit/window_number.h"

namespace kit {

class WindowKit {
 public:
  WindowKit(Display& display, InputSource& input);
  ~WindowKit();
  WindowKit(const WindowKit&) = delete;
  WindowKit& operator=(const WindowKit&) = delete;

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
  // Drops the events already waiting (keys typed ahead, clicks made before
  // the screen showed what they would answer). A box that a fault opens
  // calls it first, so that what was typed for the screen under it is not
  // taken as its answer; what is typed once it shows is kept.
  void DropTypedAhead();

  // --- mouse, in pixels of 8 per column and line -------------------------
  int MouseReset();  // -1 present, 0 absent
  void SetMousePresent(bool present);
  void MouseShow();
  void MouseHide();
  bool MouseShown() const;
  void MouseMoveTo(int x, int y);
  void MouseLimitX(int min, int max);
  void MouseLimitY(int min, int max);
  // True when a click on this cell lies inside the limits and the pointer is shown.
  bool ClickAllowed(int column, int line) const;

  // --- windows -----------------------------------------------------------
  void OpenWindow(int left, int top, int right, int bottom, int frameCode, std::uint8_t attr,
                  std::string_view title, SaveBuffer& save, WindowNumber window);
  void CloseWindow(WindowNumber window, SaveBuffer& save);  // restores what lay under it
  void ReleaseWindow(WindowNumber window);                   // forgets it, leaves its image
  void CloseAllWindows();                           // forgets every window
  bool WindowOpen(WindowNumber window) const;
  // A number no open window has (one above the highest), for a box of the
  // kit's own that must not disturb the caller's windows.
  WindowNumber FreeWindowNumber() const;

  void SetTitleAttribute(WindowNumber window, std::uint8_t attr);
  void ShowWindow(WindowNumber window);
  void SetWindowAttribute(WindowNumber window, std::uint8_t attr);
  void ClearWindow(WindowNumber window);
  // attr 0 = the window's attribute.
  void PrintAt(WindowNumber window, int column, int row, std::uint8_t attr, std::string_view text);
  void PrintCentred(WindowNumber window, int row, std::uint8_t attr, std::string_view text);
  // Clears the row, then writes the text from column 0.
  void PrintOnRow(WindowNumber window, int row, std::uint8_t attr, std::string_view text);
  void SetTitleText(WindowNumber window, std::uint8_t attr, std::string_view text);
  void ClearRegion(WindowNumber window, int left, int top, int right, int bottom);
  void DrawFrame(int left, int top, int right, int bottom, int frameCode, std::uint8_t attr,
                 std::string_view title);
  // Puts the text cursor at a window position (where EditField edits).
  void LocateCursor(WindowNumber window, int column, int row);
  // The interior's width and height of a window.
  int InteriorWidth(WindowNumber window) const;
  int InteriorHeight(WindowNumber window) const;

  // --- controls, one group at a time ------------------------------------
  void BeginControls(WindowNumber window, int count, int current);
  void DefineButton(int id, int column, int row, int style, std::uint8_t attr, int state,
                    std::string_view caption, std::uint8_t highlightAttr);
  // The look a current button of `attr` and `highlightAttr` gets in `window`
  // on this display, for text a dialog writes over its current button.
  std::uint8_t CurrentButtonLook(WindowNumber window, std::uint8_t attr, std::uint8_t highlightAttr) const;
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
  int CurrentControl() const;
  // Marks of the mark list (entries from 1).
  bool Marked(int entry) const;
  int MarkedCount() const;
  void EndControls();
  // Keeps the mouse pointer over the cells the group's controls take (the
  // cells their clicks land on), in place of limits worked out by hand; an
  // empty group leaves the limits alone.
  void LimitMouseToControls();
  // The mouse limits as they stand, and putting them back: a dialog that
  // keeps the pointer over its own buttons gives the caller's limits back.
  struct MouseBox {
    int xMin, xMax, yMin, yMax;
  };
  MouseBox CurrentMouseLimits() const;
  void RestoreMouseLimits(const MouseBox& box);

  // Waits for one event and reports it: see PollResult.
  PollResult PollEvent();

  // Puts the control group, the mouse limits and pointer, and the navigation
  // keys aside so that a dialog can run its own over them; PopControls gives
  // back the latest kept. Dialogs that may be shown from inside another
  // dialog's loop (dialogs.h) do this.
  void PushControls();
  void PopControls();

  // Edits `value` (its length is the width) at the window's cursor; returns
  // the key that ended the edit (Enter, Esc, Tab, arrows Up/Down, PgUp/PgDn, F-keys).
  int EditField(WindowNumber window, std::string& value, int flags, std::string_view allowed);
  // The same, also ending (as Enter) as soon as a typed character leaves the
  // text `complete` (a field of two digits or four ends after two unless
  // they begin a four-digit year). A field that ends by itself never lets
  // the next characters typed run into the field after it unasked.
  // `refusesMore(value, cursor)`, when given, is asked before a character
  // the field takes is typed at `cursor` of the text already typed: true
  // refuses it with a beep (the caller may say why), so that what the field
  // cannot take is never passed on to the field after it.
  int EditField(WindowNumber window, std::string& value, int flags, std::string_view allowed,
                const std::function<bool(const std::string&)>& complete,
                const std::function<bool(const std::string&, int)>& refusesMore = nullptr);

  // --- the pull-down menu bar (screen line 1) ----------------------------
  void MenuBarCreate(WindowNumber window, int count, const std::vector<std::uint8_t>& attrs,
                     const std::vector<std::string>& titles);
  // `letters`: the letter choosing each item (by default its first letter).
  void MenuDefine(int menu, int itemCount, int width, const std::vector<std::uint8_t>& attrs,
                  const std::vector<std::string>& items, const std::string& letters = {});
  void MenuActivate();
  MenuPollResult MenuPoll();
  void MenuRemove();
  void MenuFree();
  int OpenMenu() const;
  // Keeps the mouse pointer over the bar's titles and its pull-downs' items.
  void LimitMouseToMenuBar();

 private:
  struct Parts;  // the window stack, mouse limits, navigation keys, control group, menu bar

  InputEvent NextEvent();

  Display& display_;
  InputSource& input_;
  CellScreen screen_;
  DisplayOptions options_;
  std::unique_ptr<Parts> parts_;
  int editColumn_ = 1, editLine_ = 1;  // where EditField edits (set by LocateCursor)
};

}  // namespace kit

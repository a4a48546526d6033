// The facade: each routine hands over to the part that owns its job.
#include "kits/window_kit/window_kit.h"

#include <utility>

#include "kits/window_kit/button_control.h"
#include "kits/window_kit/control_group.h"
#include "kits/window_kit/field_control.h"
#include "kits/window_kit/field_editor.h"
#include "kits/window_kit/frame.h"
#include "kits/window_kit/list_control.h"
#include "kits/window_kit/menu_bar.h"
#include "kits/window_kit/mouse_limits.h"
#include "kits/window_kit/navigation_keys.h"
#include "kits/window_kit/window_stack.h"

namespace kit {

// The parts are built together, each member in the order it is declared here rather than in the
// order of the initialiser list. The window stack, mouse limits and navigation keys must therefore
// stay above the control group and the menu bar, whose constructors are handed them.
struct WindowKit::Parts {
  Parts(CellScreen& screen, Display& display, const DisplayOptions& options)
      : windows(screen), controls(windows, display, options, mouse, navigation),
        menu(screen, windows, mouse, navigation) {}
  WindowStack windows;
  MouseLimits mouse;
  NavigationKeys navigation;
  ControlGroup controls;
  MenuBar menu;

  // One level of PushControls. The group is moved in, while the mouse limits and navigation keys
  // are copies. The window stack and the menu bar are not part of it, so a dialog works on the
  // same ones as its caller.
  struct Kept {
    ControlGroup::Kept group;
    MouseLimits mouse;
    NavigationKeys navigation;
  };
  std::vector<Kept> kept;  // what PushControls put aside, latest last
};

// Parts receives references to screen_ and options_, so the header has to keep both declared
// before parts_. Otherwise they would not be constructed yet at this point.
WindowKit::WindowKit(Display& display, InputSource& input)
    : display_(display), input_(input), parts_(std::make_unique<Parts>(screen_, display, options_)) {}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that struct.
WindowKit::~WindowKit() = default;

// --- start-up and options ------------------------------------------------

void WindowKit::KitStart(int) {
  // Forgetting the windows puts nothing back on the screen, since their saved cells sit in the
  // callers' buffers. The clear below wipes whatever images they leave.
  parts_->windows.ForgetAll();
  parts_->controls.Forget();
  parts_->menu.Free();
  screen_.Clear(0x07);
}

void WindowKit::SetKitOption(int, int) {}
void WindowKit::BindNavigationKey(int slot, int key) { parts_->navigation.Bind(slot, key); }
// Takes effect on the display at the next Refresh, which passes the options along with the screen
// each time.
void WindowKit::SetMonochromeMapping(bool on) { options_.monochrome = on; }
void WindowKit::SetBrightBackgrounds(bool on) { options_.brightBackgrounds = on; }

// --- the whole screen ------------------------------------------------------

void WindowKit::SetScreenLines(int lines) {
  screen_.SetLines(lines);
  parts_->windows.ForgetAll();
}

void WindowKit::ClearScreen(std::uint8_t attr) {
  // Only the cells and the cursor change. Window records, controls and the menu stay as they were.
  screen_.Clear(attr);
  screen_.cursorVisible = false;
}

void WindowKit::PrintScreen(int column, int line, std::uint8_t attr, std::string_view text) {
  screen_.Write(column, line, text, attr);
}

void WindowKit::Refresh() { display_.Show(screen_, options_); }
void WindowKit::Beep() { display_.Beep(); }

// The waiting loops below take their events through here. Showing the screen first makes whatever
// the previous event changed visible before the program blocks on input.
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

void WindowKit::DropTypedAhead() {
  // The screen is shown before the queue is emptied, so the user sees what is being asked before
  // fresh input counts. The loop reads only while something is pending and so does not wait for a
  // new event.
  Refresh();
  while (input_.Pending()) input_.Next();
}

int WindowKit::WaitKeyOrClick() {
  for (;;) {
    // A click with another button, outside the limits or with the pointer hidden is consumed here
    // and the wait goes on.
    InputEvent e = NextEvent();
    if (e.kind == InputEvent::Kind::Key) return e.key;
    if (e.kind == InputEvent::Kind::MouseDown && e.button == 1 && ClickAllowed(e.column, e.line))
      return 0;
  }
}

// --- mouse -----------------------------------------------------------------

int WindowKit::MouseReset() { return parts_->mouse.Reset(screen_.Columns(), screen_.Lines()); }
void WindowKit::SetMousePresent(bool present) { parts_->mouse.SetPresent(present); }
void WindowKit::MouseShow() { parts_->mouse.Show(); }
void WindowKit::MouseHide() { parts_->mouse.Hide(); }
bool WindowKit::MouseShown() const { return parts_->mouse.Shown(); }
void WindowKit::MouseMoveTo(int x, int y) { parts_->mouse.MoveTo(x, y); }
void WindowKit::MouseLimitX(int min, int max) { parts_->mouse.LimitX(min, max); }
void WindowKit::MouseLimitY(int min, int max) { parts_->mouse.LimitY(min, max); }
bool WindowKit::ClickAllowed(int column, int line) const {
  return parts_->mouse.ClickAllowed(column, line);
}

// --- windows -----------------------------------------------------------------

void WindowKit::OpenWindow(int left, int top, int right, int bottom, int frameCode,
                           std::uint8_t attr, std::string_view title, SaveBuffer& save, WindowNumber window) {
  // The caller owns the save buffer and has to keep it until CloseWindow, because the window
  // record holds no reference to it.
  parts_->windows.Open(left, top, right, bottom, frameCode, attr, title, save, window.Value());
}

void WindowKit::CloseWindow(WindowNumber window, SaveBuffer& save) { parts_->windows.Close(window.Value(), save); }
void WindowKit::ReleaseWindow(WindowNumber window) { parts_->windows.Release(window.Value()); }

void WindowKit::CloseAllWindows() {
  // No buffers are passed, so the images of the windows stay on the screen. The control group goes
  // too, but the menu bar is kept, unlike in KitStart.
  parts_->windows.ForgetAll();
  parts_->controls.Forget();
  screen_.cursorVisible = false;
}

bool WindowKit::WindowOpen(WindowNumber window) const { return parts_->windows.IsOpen(window.Value()); }
WindowNumber WindowKit::FreeWindowNumber() const { return WindowNumber(parts_->windows.FreeNumber()); }
void WindowKit::SetTitleAttribute(WindowNumber window, std::uint8_t attr) {
  parts_->windows.SetTitleAttribute(window.Value(), attr);
}
void WindowKit::ShowWindow(WindowNumber window) { parts_->windows.Repaint(window.Value()); }
void WindowKit::SetWindowAttribute(WindowNumber window, std::uint8_t attr) {
  parts_->windows.SetAttribute(window.Value(), attr);
}
void WindowKit::ClearWindow(WindowNumber window) { parts_->windows.ClearInterior(window.Value()); }

void WindowKit::PrintAt(WindowNumber window, int column, int row, std::uint8_t attr, std::string_view text) {
  parts_->windows.PrintAt(window.Value(), column, row, attr, text);
}
void WindowKit::PrintCentred(WindowNumber window, int row, std::uint8_t attr, std::string_view text) {
  parts_->windows.PrintCentred(window.Value(), row, attr, text);
}
void WindowKit::PrintOnRow(WindowNumber window, int row, std::uint8_t attr, std::string_view text) {
  parts_->windows.PrintOnRow(window.Value(), row, attr, text);
}
void WindowKit::SetTitleText(WindowNumber window, std::uint8_t attr, std::string_view text) {
  parts_->windows.SetTitleText(window.Value(), attr, text);
}
void WindowKit::ClearRegion(WindowNumber window, int left, int top, int right, int bottom) {
  parts_->windows.ClearRegion(window.Value(), left, top, right, bottom);
}
void WindowKit::DrawFrame(int left, int top, int right, int bottom, int frameCode,
                          std::uint8_t attr, std::string_view title) {
  // Paints straight on the screen without making a window record or saving the cells beneath, so
  // there is nothing to close afterwards.
  PaintFrame(screen_, left, top, right, bottom, frameCode, attr, title, attr);
}

void WindowKit::LocateCursor(WindowNumber window, int column, int row) {
  // The position is kept in screen coordinates. EditField later starts from it whatever window it
  // is given, so this call has to come first. The cursor is not made visible here.
  ScreenPoint at = parts_->windows.ToScreen(window.Value(), column, row);
  editColumn_ = at.column;
  editLine_ = at.line;
  screen_.cursorColumn = editColumn_;
  screen_.cursorLine = editLine_;
}

int WindowKit::InteriorWidth(WindowNumber window) const { return parts_->windows.InteriorWidth(window.Value()); }
int WindowKit::InteriorHeight(WindowNumber window) const { return parts_->windows.InteriorHeight(window.Value()); }

// --- controls ------------------------------------------------------------------

void WindowKit::BeginControls(WindowNumber window, int count, int current) {
  // Has to precede the Define, PickList and MarkList calls, which name no window of their own and
  // add to the group begun here.
  parts_->controls.Begin(window.Value(), count, current);
}

void WindowKit::DefineButton(int id, int column, int row, int, std::uint8_t attr, int,
                             std::string_view caption, std::uint8_t highlightAttr) {
  parts_->controls.Add(
      std::make_unique<ButtonControl>(id, column, row, attr, std::string(caption), highlightAttr));
}

std::uint8_t WindowKit::CurrentButtonLook(WindowNumber window, std::uint8_t attr, std::uint8_t highlightAttr) const {
  // The rule is built afresh on each call, so a change of the monochrome option or of the
  // display's depth counts at once.
  return CurrentLook(attr, highlightAttr, parts_->windows.AttrOf(window.Value()), LookRule{options_, display_.Depth()});
}

void WindowKit::DefineField(int id, int column, int row, std::string_view label,
                            std::uint8_t attr, int flags, std::string_view allowed,
                            std::string* value) {
  // Label and allowed characters are copied, but the value is passed as a pointer. The caller's
  // string must outlive the control group.
  parts_->controls.Add(std::make_unique<FieldControl>(id, column, row, std::string(label), attr,
                                                      flags, std::string(allowed), value));
}

void WindowKit::PickList(int id, int column, int row, int width, int visibleLines, int first,
                         int count, const std::vector<std::string>& items, std::uint8_t normal,
                         std::uint8_t highlight, std::uint8_t frame, int) {
  ListLook look{width, visibleLines, normal, highlight, frame};
  parts_->controls.Add(std::make_unique<PickListControl>(id, column, row, look, first, count, items));
}

void WindowKit::MarkList(int id, int column, int row, int width, int visibleLines, int first,
                         int count, const std::vector<std::string>& items, std::uint8_t normal,
                         std::uint8_t highlight, std::uint8_t frame, std::uint8_t markChar) {
  ListLook look{width, visibleLines, normal, highlight, frame};
  parts_->controls.Add(
      std::make_unique<MarkListControl>(id, column, row, look, first, count, items, markChar));
}

void WindowKit::FocusField(int n) { parts_->controls.Focus(n); }
int WindowKit::CurrentControl() const { return parts_->controls.Current(); }
bool WindowKit::Marked(int entry) const { return parts_->controls.Marked(entry); }
int WindowKit::MarkedCount() const { return parts_->controls.MarkedCount(); }

void WindowKit::EndControls() {
  // Drops the current group only; groups put aside by PushControls remain. The cursor is hidden
  // because an input field may have left it showing.
  parts_->controls.Forget();
  screen_.cursorVisible = false;
}

void WindowKit::LimitMouseToControls() {
  if (std::optional<ControlArea> area = parts_->controls.ScreenArea()) {
    // Cells become mouse pixels at 8 per column and line: an area from column 10 to 20 gives
    // limits 80 to 160.
    parts_->mouse.LimitX(area->left * 8, area->right * 8);
    parts_->mouse.LimitY(area->top * 8, area->bottom * 8);
  }
}

WindowKit::MouseBox WindowKit::CurrentMouseLimits() const {
  // Copied field by field into the public MouseBox, so the header need not show MouseLimits. Only
  // the limits are taken, not the pointer's position or whether it is shown.
  const kit::MouseLimits::Box b = parts_->mouse.Limits();
  return {b.xMin, b.xMax, b.yMin, b.yMax};
}

void WindowKit::RestoreMouseLimits(const MouseBox& box) {
  parts_->mouse.SetLimits({box.xMin, box.xMax, box.yMin, box.yMax});
}

PollResult WindowKit::PollEvent() {
  for (;;)
    if (auto r = parts_->controls.Handle(NextEvent())) return *r;
}

void WindowKit::PushControls() {
  // The group is detached, but mouse limits and navigation keys are only copied, so the dialog
  // starts out with its caller's settings until it changes them. Calls may nest; each needs its
  // own PopControls.
  parts_->kept.push_back(Parts::Kept{parts_->controls.Detach(), parts_->mouse, parts_->navigation});
}

void WindowKit::PopControls() {
  // A pop without a matching push changes nothing, so the current group survives it.
  if (parts_->kept.empty()) return;
  // Moved out before pop_back, which destroys the stored element.
  Parts::Kept kept = std::move(parts_->kept.back());
  parts_->kept.pop_back();
  parts_->mouse = kept.mouse;
  parts_->navigation = kept.navigation;
  parts_->controls.Attach(std::move(kept.group));
}

// --- a field edited on its own -------------------------------------------------

namespace {

bool EndsEdit(int key) {
  switch (key) {
    case keys::Enter: case keys::Esc: case keys::Tab: case keys::ShiftTab:
    case keys::Up: case keys::Down: case keys::PgUp: case keys::PgDn:
      return true;
    default: break;
  }
  // The range alone would also let through codes lying between two function keys. The mask demands
  // a zero low byte: of 0x3C00 and 0x3C41 it passes only the first.
  return key >= keys::F1 && key <= keys::F10 && (key & 0xFF) == 0;
}

}  // namespace

int WindowKit::EditField(WindowNumber window, std::string& value, int flags, std::string_view allowed) {
  // With no completeness test, the edit ends only by an ending key or when the editor reports the
  // field full.
  return EditField(window, value, flags, allowed, nullptr);
}

int WindowKit::EditField(WindowNumber window, std::string& value, int flags, std::string_view allowed,
                         const std::function<bool(const std::string&)>& complete,
                         const std::function<bool(const std::string&, int)>& refusesMore) {
  // The window supplies only the colour; the place comes from LocateCursor.
  const std::uint8_t attr = parts_->windows.AttrOf(window.Value());
  // Local copies keep the edit in place even if a callback moves the kit's cursor, for instance to
  // print a message.
  const int column = editColumn_, line = editLine_;
  FieldEditor editor;
  // Rewrites the whole value and sets the cursor again each time, which also repairs both after a
  // callback has drawn elsewhere.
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
    // Checked before the editor sees the key. The value keeps what was typed so far, after Esc as
    // well, so a caller that wants to cancel must hold its own copy of the old text.
    if (EndsEdit(e.key)) {
      screen_.cursorVisible = false;
      return e.key;
    }
    // The first character typed replaces the old text, so only typing on
    // into what was typed is asked about.
    char typedChar = 0;
    // The order of the tests matters: the callback is asked last, only for a character the field
    // would take. Cursor keys and refused characters go on to the editor below.
    if (refusesMore && !editor.fresh && FieldTakes(e.key, flags, allowed, typedChar) &&
        refusesMore(value, editor.cursor)) {
      Beep();
      paint();
      continue;
    }
    // Kept to tell whether the key changed the text, since the editor's outcome is checked only
    // for Refused and Full.
    const std::string before = value;
    FieldEditor::Outcome outcome = editor.Apply(value, e.key, flags, allowed);
    if (outcome == FieldEditor::Outcome::Refused) Beep();
    paint();
    // Only a printable character that changed the text counts as typed, so a deletion that happens
    // to leave a complete text does not end the edit.
    const bool typed = value != before && e.key >= 0x20 && e.key <= 0x7E;
    // Full ends the edit even without a callback. The caller gets Enter and cannot tell this from
    // the user pressing it.
    if (outcome == FieldEditor::Outcome::Full || (typed && complete && complete(value))) {
      screen_.cursorVisible = false;
      return keys::Enter;
    }
  }
}

// --- the menu bar ----------------------------------------------------------------

void WindowKit::MenuBarCreate(WindowNumber window, int count, const std::vector<std::uint8_t>& attrs,
                              const std::vector<std::string>& titles) {
  parts_->menu.Create(window.Value(), count, attrs, titles);
}

void WindowKit::MenuDefine(int menu, int itemCount, int, const std::vector<std::uint8_t>& attrs,
                           const std::vector<std::string>& items, const std::string& letters) {
  parts_->menu.Define(menu, itemCount, attrs, items, letters);
}

void WindowKit::MenuActivate() { parts_->menu.Activate(); }

MenuPollResult WindowKit::MenuPoll() {
  for (;;)
    if (auto r = parts_->menu.Handle(NextEvent())) return *r;
}

void WindowKit::MenuRemove() { parts_->menu.Remove(); }
void WindowKit::MenuFree() { parts_->menu.Free(); }
int WindowKit::OpenMenu() const { return parts_->menu.OpenMenu(); }

void WindowKit::LimitMouseToMenuBar() {
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!parts_->menu.ClickArea(left, top, right, bottom)) return;
  parts_->mouse.LimitX(left * 8, right * 8);
  parts_->mouse.LimitY(top * 8, bottom * 8);
}

}  // namespace kit

#pragma once
// The dialog shapes every program shares, each with its whole event loop.
//
// ShowFaultBox is the one box for faults the user must know about (a file
// that cannot be written, a program that cannot be started):
//
//   kit::ShowFaultBox(kit, "FILE NOT SAVED", "The lottery file could not be written:",
//                     std::strerror(error));
//
// It can be called from anywhere, also in the middle of another dialog's
// loop: the caller's control group, mouse limits and the screen under the
// box come back as they were.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kits/window_kit/window_number.h"

namespace kit {

class WindowKit;

// A red box with `title` in its frame; `message`, then `detail` on a line
// of its own, wrapped at whole words on as many lines as they need (the box
// grows, nothing is cut); a beep; one button, "Press Enter to continue",
// taken with Enter, Esc or a click on it.
void ShowFaultBox(WindowKit& kit, std::string_view title, std::string_view message,
                  std::string_view detail = {});

// One button of a lettered choice.
struct ChoiceButton {
  int column = 0, row = 0;  // the caption's window position
  std::string caption;
  std::uint8_t attr = 0;
  std::uint8_t highlight = 0;  // while current; the same as attr asks for the kit's own mark
  int style = 0;
  char letter = 0;  // the key (either case) that chooses it; 0 = the caption's first letter, ' ' none
};

// `escAnswer` of a choice that Esc does not end.
inline constexpr int kEscDoesNothing = -1;

// The buttons as a control group on the caller's open window, button 1 to n
// in the order given; the caller has set the navigation keys. While it
// waits the mouse pointer is kept over the buttons (the cells their clicks
// land on); the caller's limits come back when it returns. Enter on the
// current button, a click on one or its letter chooses it. Returns the
// chosen button's number; Esc returns `escAnswer` (any number, 0 included)
// unless that is kEscDoesNothing.
int LetteredChoice(WindowKit& kit, WindowNumber window, const std::vector<ChoiceButton>& buttons,
                   int current = 1, int escAnswer = kEscDoesNothing);

// The waiting half of a lettered choice, for buttons the caller defined as
// the group's controls 1 to n: letter i of `letters` (either case) chooses
// button i + 1, a blank there none. Ends the group before it returns.
int WaitForChoice(WindowKit& kit, std::string_view letters, int escAnswer = kEscDoesNothing);

// The waiting half of a pick list: the caller defined it as control
// `listId` of the group, `count` entries long. Returns the entry (from 1)
// chosen by Enter or a click; the list moves its own highlight and every
// other key or control is passed over. Esc returns 0, or does nothing when
// `escLeaves` is false. Ends the group before it returns.
int WaitForPick(WindowKit& kit, int listId, int count, bool escLeaves = true);

// The waiting half of a form whose group's controls 1 to `count` are its
// fields, in that order. Returns the field that Enter (or typing it full)
// completed, with the group left as it is so that the caller can check the
// field and go on. With `navigable`, Up and Down move to the field above or
// below (not past the first or the last) and Esc ends the group and returns
// 0; without, those keys are passed over.
int WaitForField(WindowKit& kit, int count, bool navigable = true);

// The first letter of a caption, upper case (0 for none).
char CaptionLetter(std::string_view caption);

// A question box of its own in the middle of the screen: the question
// wrapped at whole words, then the buttons "Yes" and "No" (Y and N choose
// them; Esc answers No). `yesFirst` makes Yes the current button at the
// start, otherwise No is. True for Yes.
bool AskYesNo(WindowKit& kit, std::string_view title, std::string_view question, bool yesFirst = false);

}  // namespace kit

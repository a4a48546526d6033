#include "kits/window_kit/dialogs.h"

#include <algorithm>
#include <cctype>

#include "kits/window_kit/text_wrap.h"
#include "kits/window_kit/window_kit.h"

namespace kit {
namespace {

constexpr int kBoxLeft = 6, kBoxRight = 75;  // 68 columns inside the frame
constexpr int kTextWidth = 66;               // one blank column either side
constexpr int kBoxTop = 9;
constexpr int kLowestBottom = 24;  // the shadow takes the line below
constexpr std::uint8_t kFaultAttr = 0x4E;  // yellow on red
constexpr std::uint8_t kFaultText = 0x4F;  // bright white on red
constexpr std::uint8_t kQuestionAttr = 0x1F;  // bright white on blue
constexpr std::uint8_t kQuestionButton = 0x70;
constexpr std::uint8_t kQuestionCurrent = 0x2F;
constexpr int kFrameCode = 53;

// The wrapped lines of every part, each part from a line of its own, cut
// to the first and the last lines when they cannot all fit.
std::vector<std::string> BoxLines(std::initializer_list<std::string_view> parts, int maxLines) {
  std::vector<std::string> lines;
  for (std::string_view part : parts)
    for (std::string& line : WrapWords(part, kTextWidth)) lines.push_back(std::move(line));
  return KeepFirstAndLast(std::move(lines), maxLines);
}

// A box of the given lines of text plus a blank line and a button line,
// starting at line 9 and moving up when it would run off the screen. Rows
// inside: 0 blank, 1.. the text, then a blank and the buttons.
struct BoxPlace {
  int top, bottom, buttonRow;
};

BoxPlace PlaceBox(int textLines) {
  int inside = textLines + 3;
  int top = kBoxTop;
  int bottom = top + inside + 1;
  if (bottom > kLowestBottom) {
    top = std::max(1, kLowestBottom - inside - 1);
    bottom = top + inside + 1;
  }
  return {top, bottom, textLines + 2};
}

constexpr int kMaxTextLines = kLowestBottom - 1 - 4;  // top line 1, frame, blank, button, frame

int UpperLetter(int key) {
  return key > 0 && key < 0x80 ? std::toupper(key) : 0;
}

char LetterOf(const ChoiceButton& b) {
  if (b.letter != 0) return static_cast<char>(std::toupper(static_cast<unsigned char>(b.letter)));
  return CaptionLetter(b.caption);
}

}  // namespace

char CaptionLetter(std::string_view caption) {
  for (char c : caption)
    if (c != ' ') return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return 0;
}

void ShowFaultBox(WindowKit& kit, std::string_view title, std::string_view message,
                  std::string_view detail) {
  kit.PushControls();
  std::vector<std::string> lines = BoxLines({message, detail}, kMaxTextLines);
  BoxPlace place = PlaceBox(static_cast<int>(lines.size()));
  const WindowNumber window = kit.FreeWindowNumber();
  SaveBuffer save;
  // The frame pads the title with a blank either side.
  size_t first = title.find_first_not_of(' ');
  title = first == std::string_view::npos ? std::string_view{} : title.substr(first, title.find_last_not_of(' ') - first + 1);
  kit.OpenWindow(kBoxLeft, place.top, kBoxRight, place.bottom, kFrameCode, kFaultAttr, title, save, window);
  for (size_t i = 0; i < lines.size(); ++i)
    kit.PrintCentred(window, static_cast<int>(i) + 1, kFaultText, lines[i]);
  const std::string button = "Press Enter to continue";
  const int column = (kit.InteriorWidth(window) - static_cast<int>(button.size())) / 2;
  kit.MouseShow();
  kit.Beep();
  kit.BeginControls(window, 1, 1);
  kit.DefineButton(1, column, place.buttonRow, 0, kFaultAttr, 0, button, kFaultAttr);
  kit.LimitMouseToControls();
  // An Enter typed ahead for the screen under the box must not close it unseen.
  kit.DropTypedAhead();
  for (;;) {
    PollResult r = kit.PollEvent();
    if (r.flag != 0 || r.key == keys::Esc) break;
  }
  kit.EndControls();
  kit.CloseWindow(window, save);
  kit.PopControls();
}

int LetteredChoice(WindowKit& kit, WindowNumber window, const std::vector<ChoiceButton>& buttons, int current,
                   int escAnswer) {
  const int count = static_cast<int>(buttons.size());
  const WindowKit::MouseBox callers = kit.CurrentMouseLimits();
  kit.BeginControls(window, count, current);
  std::string letters;
  for (int i = 0; i < count; ++i) {
    const ChoiceButton& b = buttons[static_cast<size_t>(i)];
    kit.DefineButton(i + 1, b.column, b.row, b.style, b.attr, 0, b.caption, b.highlight);
    letters.push_back(LetterOf(b) ? LetterOf(b) : ' ');
  }
  kit.LimitMouseToControls();
  const int chosen = WaitForChoice(kit, letters, escAnswer);
  kit.RestoreMouseLimits(callers);
  return chosen;
}

int WaitForChoice(WindowKit& kit, std::string_view letters, int escAnswer) {
  const int count = static_cast<int>(letters.size());
  for (;;) {
    PollResult r = kit.PollEvent();
    int chosen = 0;
    if (r.flag != 0) {
      if (r.item >= 1 && r.item <= count) chosen = r.item;
    } else if (r.key == keys::Esc) {
      if (escAnswer != kEscDoesNothing) {
        kit.EndControls();
        return escAnswer;
      }
    } else if (int letter = UpperLetter(r.key)) {
      for (int i = 0; i < count && chosen == 0; ++i)
        if (letters[static_cast<size_t>(i)] != ' ' &&
            std::toupper(static_cast<unsigned char>(letters[static_cast<size_t>(i)])) == letter)
          chosen = i + 1;
    }
    if (chosen != 0) {
      kit.EndControls();
      return chosen;
    }
  }
}

int WaitForPick(WindowKit& kit, int listId, int count, bool escLeaves) {
  for (;;) {
    PollResult r = kit.PollEvent();
    const bool picked = r.flag != 0 && r.item == listId && r.key >= 1 && r.key <= count;
    if (picked || (r.flag == 0 && r.key == keys::Esc && escLeaves)) {
      kit.EndControls();
      return picked ? r.key : 0;
    }
  }
}

int WaitForField(WindowKit& kit, int count, bool navigable) {
  for (;;) {
    PollResult r = kit.PollEvent();
    if (r.flag != 0) return r.item;
    if (!navigable) continue;
    const int field = kit.CurrentControl();
    if (r.key == keys::Esc) {
      kit.EndControls();
      return 0;
    }
    if (r.key == keys::Up && field > 1) kit.FocusField(field - 1);
    if (r.key == keys::Down && field < count) kit.FocusField(field + 1);
  }
}

bool AskYesNo(WindowKit& kit, std::string_view title, std::string_view question, bool yesFirst) {
  kit.PushControls();
  std::vector<std::string> lines = BoxLines({question}, kMaxTextLines);
  BoxPlace place = PlaceBox(static_cast<int>(lines.size()));
  const WindowNumber window = kit.FreeWindowNumber();
  SaveBuffer save;
  kit.OpenWindow(kBoxLeft, place.top, kBoxRight, place.bottom, kFrameCode, kQuestionAttr, title, save, window);
  for (size_t i = 0; i < lines.size(); ++i)
    kit.PrintCentred(window, static_cast<int>(i) + 1, kQuestionAttr, lines[i]);
  // " Yes " and " No " side by side, centred.
  const int yesColumn = kit.InteriorWidth(window) / 2 - 7;
  const int noColumn = kit.InteriorWidth(window) / 2 + 2;
  kit.MouseShow();
  kit.BindNavigationKey(1, keys::Left);
  kit.BindNavigationKey(2, keys::Right);
  std::vector<ChoiceButton> buttons = {
      {yesColumn, place.buttonRow, " Yes ", kQuestionButton, kQuestionCurrent, 0, 'Y'},
      {noColumn, place.buttonRow, " No ", kQuestionButton, kQuestionCurrent, 0, 'N'},
  };
  int answer = LetteredChoice(kit, window, buttons, yesFirst ? 1 : 2, 2);
  kit.CloseWindow(window, save);
  kit.PopControls();
  return answer == 1;
}

}  // namespace kit

// The lottery file building mode: the room check, the questions with their
// help texts and checks, the power ball question, and the new file.
#include "lottery/screens/build_lottery_file.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "lottery/common/lottery_data.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/screens/lottery_windows.h"

namespace lottery {
namespace {

namespace win = lottery_windows;

using HelpText = std::array<const char*, 6>;

constexpr HelpText kNameHelp = {"Please enter your new lottery", "name. This must not be longer",
                                "than eight letters.          ", "",
                                "For example:FLORIDA FANTASY 5", "could be entered as FLORIDA5"};
constexpr HelpText kDrawHelp = {"How many numbers does your    ", "lottery draw each time?       ", "",
                                "A power-ball lottery draws 5  ", "and a ball from a second      ",
                                "machine: enter 6, answer Y.   "};
constexpr HelpText kPickHelp = {"When you purchase your lottery", "ticket, how many numbers do   ",
                                "you select?                   ", "",
                                "Be sure to include any bonus  ", "numbers if it is applicable.  "};
constexpr HelpText kHighestHelp = {"What is the highest number the", "lottery uses.  Generally this ",
                                   "is in the range of 40-50, but ", "depending on the lottery it may",
                                   "be more or less.              ", ""};
constexpr HelpText kPowerBallHelp = {"Some six number lotteries use ", "a second machine, duplicating ",
                                     "all the numbers, that draws a ", "final number. If your lottery ",
                                     "does this, answer Y otherwise ", "answer with N.                "};

// Prints over what is there and skips empty lines, so the window must be cleared before a new text
// is shown or parts of the old one stay visible.
void ShowHelp(kit::WindowKit& kit, const HelpText& help) {
  for (int row = 1; row <= 6; ++row)
    if (std::strlen(help[static_cast<size_t>(row - 1)]) > 0)
      kit.PrintAt(win::BuildHelp, 1, row, 0x71, help[static_cast<size_t>(row - 1)]);
}

// The leading decimal value of a field (blanks skipped, a sign, digits and
// a fraction), rounded to a whole number; 0 when it starts with no number.
int LeadingValue(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  double sign = 1;
  if (text[i] == '-' || text[i] == '+') sign = text[i++] == '-' ? -1 : 1;
  double value = 0;
  // Stops at the first character that is no digit, so the blanks that fill up a field do no harm:
  // "6 " gives 6.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
      value += (text[i] - '0') * scale;
  }
  // The fields read here are at most two characters wide, so the value stays within 99 and fits an
  // int. ".9" rounds to 1 and "-3" stays negative; refusing such values is left to the callers'
  // checks.
  return static_cast<int>(std::nearbyint(sign * value));
}

// Counts the lottery files (and directories named like them) up to the limit.
bool SelectionsFull(LotteryScreen& app) {
  // Directories count because the pattern finds them as well. With 49 entries one more lottery may
  // be built, with 50 none.
  return static_cast<int>(app.services.dos.FindFiles("*.lot", dos::kAttrDirectory).size()) >=
         MaxLotteryFiles;
}

enum class PowerBallAnswer { Yes, No, Back };

// The power ball question of a six-number lottery; Esc goes back to the
// draw count.
PowerBallAnswer AskPowerBall(LotteryScreen& app) {
  kit::WindowKit& kit = app.kit();
  kit.ClearWindow(win::BuildHelp);
  ShowHelp(kit, kPowerBallHelp);
  app.OpenFramedWindow(20, 5, 60, 11, 181, 0x4E, "TWO MACHINE SPECIAL WINDOW", 0x4B);
  std::string answer = " ";
  kit.BeginControls(win::MainWindow, 1, 1);
  kit.DefineField(1, 3, 2, "A POWERBALL TYPE LOTTERY(Y/N)?", 0x4E, kit::kFieldUpperCase, "YNyn", &answer);
  // An answer or Enter ends the question (Enter alone: no power ball).
  bool back = false;
  for (;;) {
    kit::PollResult r = kit.PollEvent();
    if (r.flag == 0 && r.key == kit::keys::Esc) back = true;
    if (back || answer == "Y" || answer == "N" || r.flag != 0) break;
  }
  kit.EndControls();
  kit.CloseWindow(win::MainWindow, app.mainSave);
  if (back) return PowerBallAnswer::Back;
  return answer == "Y" ? PowerBallAnswer::Yes : PowerBallAnswer::No;
}

// Every window goes; nothing was written.
std::string Leave(kit::WindowKit& kit) {
  // The empty string is BuildLotteryFile's result for "no lottery made", so an early exit can
  // return this call directly.
  kit.CloseAllWindows();
  return "";
}

}  // namespace

std::string BuildLotteryFile(LotteryScreen& app) {
  kit::WindowKit& kit = app.kit();
  kit.MouseHide();
  kit.CloseAllWindows();
  kit.ClearScreen(0x07);
  app.DrawBackground(0x78, 8, 7);

  if (SelectionsFull(app)) {
    app.OpenFramedWindow(8, 5, 74, 10, 51, 0x1C, "SELECTIONS ARE FULL", 0x1E);
    kit.PrintAt(win::MainWindow, 10, 1, 0x1E, "YOU'LL NEED TO DELETE ONE LOTTERY TO MAKE ROOM.");
    kit.PrintAt(win::MainWindow, 14, 2, 0x1E, "Press any key to return to main menu");
    kit.DropTypedAhead();
    kit.WaitKey();
    return Leave(kit);
  }

  kit.MouseHide();
  app.OpenFramedWindow(16, 5, 65, 9, 54, 0x74, "", 0x71);
  kit.PrintAt(win::MainWindow, 10, 1, 0x71, "LOTTERY FILE BUILDING MODE");
  kit.CloseAllWindows();

  kit::SaveBuffer questionSave, helpSave;
  kit.OpenWindow(41, 12, 76, 21, 53, 0x34, "", questionSave, win::BuildQuestion);
  kit.SetWindowAttribute(win::BuildQuestion, 0x71);
  kit.ClearWindow(win::BuildQuestion);
  kit.PrintAt(win::BuildQuestion, 1, 2, 0x71, "          NEW FILE NAME?:");
  kit.PrintAt(win::BuildQuestion, 1, 3, 0x71, "  DRAW HOW MANY NUMBERS?:");
  kit.PrintAt(win::BuildQuestion, 1, 4, 0x71, "DO YOU PICK, 5, 6, OR 7?:");
  kit.PrintAt(win::BuildQuestion, 1, 5, 0x71, " HIGHEST LOTTERY NUMBER?:");
  kit.PrintCentred(win::BuildQuestion, 7, 0x71, "Esc: the question before");

  kit.OpenWindow(4, 12, 38, 21, 53, 0x34, "", helpSave, win::BuildHelp);
  kit.SetWindowAttribute(win::BuildHelp, 0x71);
  kit.ClearWindow(win::BuildHelp);
  ShowHelp(kit, kNameHelp);

  kit.PrintCentred(win::BuildQuestion, 1, 0x71, std::string(19, ' '));
  kit.SetWindowAttribute(win::BuildQuestion, 0x70);

  // Edits one answer from blanks; false when the user pressed Esc.
  auto ask = [&](int column, int row, int width, const char* allowed, std::string& value) {
    value.assign(static_cast<size_t>(width), ' ');
    for (;;) {
      kit.LocateCursor(win::BuildQuestion, column, row);
      int key = kit.EditField(win::BuildQuestion, value, kit::kFieldUpperCase, allowed);
      if (key == kit::keys::Esc) return false;
      if (key == kit::keys::Enter) return true;
      // Other keys that end an edit (Tab, arrows, F-keys) keep the same field.
    }
  };
  auto refuse = [&] { kit.Beep(); };
  // The message row says why an answer is refused; it stays until the window goes.
  auto showMessage = [&](const char* why) {
    kit.PrintCentred(win::BuildQuestion, 1, 0x74, std::string(19, ' '));
    kit.PrintCentred(win::BuildQuestion, 1, 0x74, why);
  };

  std::string fileName;
  int drawSize = 0, ticketSize = 0, highestNumber = 0;
  bool hasPowerBall = false;
  std::string value;

  // Each question returns false for Esc.
  auto askName = [&] {
    for (;;) {
      if (!ask(26, 2, 8, "", value)) return false;
      std::string name = value.substr(0, value.find(' '));
      auto refuseName = [&](const char* why) {
        showMessage(why);
        refuse();
      };
      if (name.empty()) {
        refuse();
        continue;
      }
      if (!UsableLotteryName(name)) {
        refuseName(name.find('.') != std::string::npos ? "NO DOT IN THE NAME" : "NOT A USABLE NAME");
        continue;
      }
      fileName = name + ".LOT";
      if (app.services.dos.FileProbe(fileName) != 0) {
        refuseName("FILE ALREADY EXISTS");
        continue;
      }
      return true;
    }
  };
  auto askDrawSize = [&] {
    for (;;) {
      if (!ask(26, 3, 2, "", value)) return false;
      drawSize = LeadingValue(value);
      if (!UsableDrawSize(drawSize)) {
        refuse();
        continue;
      }
      hasPowerBall = false;
      if (drawSize == 6) {
        const PowerBallAnswer answer = AskPowerBall(app);
        if (answer == PowerBallAnswer::Back) {
          kit.ClearWindow(win::BuildHelp);
          ShowHelp(kit, kDrawHelp);
          continue;
        }
        hasPowerBall = answer == PowerBallAnswer::Yes;
        // The field says what the file will: five numbers and the power ball.
        if (hasPowerBall) kit.PrintAt(win::BuildQuestion, 26, 3, 0, "6P");
      }
      return true;
    }
  };
  auto askTicketSize = [&] {
    for (;;) {
      if (!ask(26, 4, 1, "567", value)) return false;
      ticketSize = LeadingValue(value);
      if (!UsableTicketSize(ticketSize, drawSize)) {
        refuse();
        continue;
      }
      return true;
    }
  };
  auto askHighest = [&] {
    for (;;) {
      if (!ask(26, 5, 2, "", value)) return false;
      highestNumber = LeadingValue(value);
      // The analyser wheels at least 12 numbers: a lottery with fewer (a
      // negative number, 0, or fewer than one drawing takes) cannot work.
      if (!UsableHighestNumber(highestNumber)) {
        showMessage("AT LEAST 12 NUMBERS");
        refuse();
        continue;
      }
      return true;
    }
  };
  // 1 yes, 0 no (the questions start again), -1 Esc.
  auto askConfirmation = [&] {
    kit.PrintAt(win::BuildQuestion, 5, 7, 0x71, "ARE ALL CORRECT (Y/N)?:");
    for (;;) {
      if (!ask(29, 7, 1, "YNyn", value)) return -1;
      if (value == "Y") return 1;
      if (value == "N") return 0;
      refuse();
    }
  };

  // Esc goes back to the question before; on the name it leaves.
  const HelpText* const helps[] = {&kNameHelp, &kDrawHelp, &kPickHelp, &kHighestHelp, nullptr};
  for (int question = 0; question < 5;) {
    if (helps[question] != nullptr && question > 0) {
      kit.ClearWindow(win::BuildHelp);
      ShowHelp(kit, *helps[question]);
    }
    bool answered = false;
    switch (question) {
      case 0: answered = askName(); break;
      case 1: answered = askDrawSize(); break;
      case 2: answered = askTicketSize(); break;
      case 3: answered = askHighest(); break;
      default: {
        const int confirmed = askConfirmation();
        if (confirmed == 0) {
          question = 0;
          continue;
        }
        answered = confirmed == 1;
        if (!answered) kit.PrintAt(win::BuildQuestion, 5, 7, 0x71, std::string(25, ' '));
        break;
      }
    }
    if (answered) {
      ++question;
    } else {
      if (question == 0) return Leave(kit);
      --question;
    }
  }

  int error = WriteNewLotteryFile(fileName, ticketSize, drawSize, hasPowerBall, highestNumber);
  if (error != 0) {
    kit::ShowFaultBox(kit, " FILE NOT WRITTEN ", "The new lottery file " + fileName + " could not be written:",
                        std::strerror(error));
    return Leave(kit);
  }
  kit.CloseAllWindows();
  return fileName;
}

}  // namespace lottery

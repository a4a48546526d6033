#include "lottery/numbix/enter_drawing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "kits/dos/date_time.h"
#include "kits/dos/dos_services.h"
#include "kits/text/typed_date.h"
#include "kits/window_kit/dialogs.h"
#include "lottery/common/draw_date.h"
#include "lottery/screens/notice_box.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/screens/two_button_prompt.h"
#include "kits/dos/file_io.h"
#include "lottery/analysis/ranking.h"
#include "lottery/analysis/scan_save.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {
namespace {

namespace win = numbix_windows;

namespace keys = kit::keys;

constexpr std::string_view kDigits = "0123456789";
// Both kinds of field are two digits wide and end by themselves once full.
constexpr int kDateFlags = kit::kFieldExitWhenFull;
constexpr int kNumberFlags = kit::kFieldExitWhenFull;

const std::string kBlankField = "  ";
// The year takes two digits or four.
const std::string kBlankYear = "    ";

// The number a two-character field holds; blank counts as 0.
int FieldValue(const std::string& text) {
  // Blanks are skipped wherever they stand, so " 7", "7 " and "07" all give 7.
  int value = 0;
  for (char ch : text)
    if (std::isdigit(static_cast<unsigned char>(ch))) value = value * 10 + (ch - '0');
  return value;
}

// A part of a stored date ("MM/DD/YY", blanks kept) right-aligned in its field.
std::string DatePartField(const std::string& date, size_t at) {
  // A stored date too short to contain this part gives a blank field instead of reading past its
  // end.
  std::string part = date.size() >= at + 2 ? date.substr(at, 2) : std::string(kBlankField);
  size_t last = part.find_last_not_of(' ');
  if (last == std::string::npos) return kBlankField;
  size_t first = part.find_first_not_of(' ');
  std::string core = part.substr(first, last - first + 1);
  return std::string(2 - core.size(), ' ') + core;
}

// A stored number as the field shows it: two digits with a leading zero.
std::string NumberField(int value) {
  // 7 becomes "07"; a negative value is shown as "00".
  std::string digits = std::to_string(std::max(0, value));
  if (digits.size() < 2) digits.insert(0, "0");
  return digits.substr(0, 2);
}

std::string PositionLabel(int p) {
  const char* suffix = p == 1 ? "st" : p == 2 ? "nd" : p == 3 ? "rd" : "th";
  return " " + std::to_string(p) + suffix + " Number:";
}

struct Form {
  NumbixApp& app;
  DrawingEntry mode;
  int slot;
  int drawSize;
  bool powerBall;  // the last position holds the power ball
  std::array<std::string, 3> date{kBlankField, kBlankField, kBlankYear};
  std::array<std::string, MaxDrawSize + 1> numbers;

  Form(NumbixApp& a, DrawingEntry m, int s)
      : app(a),
        mode(m),
        slot(std::clamp(s, 0, HistorySlots)),
        drawSize(std::clamp<int>(a.state.lottery.drawSize, 1, MaxDrawSize)),
        powerBall(a.state.lottery.hasPowerBall == 1 && a.state.lottery.drawSize == 6) {
    numbers.fill(kBlankField);
  }

  kit::WindowKit& kit() { return app.kit(); }
  LotteryData& data() { return app.state.lottery; }
  const LotteryData& data() const { return app.state.lottery; }
  bool IsPowerBall(int p) const { return powerBall && p == 6; }

  void DrawScreen() {
    kit().MouseHide();
    app.DrawBackground(0x78, 8, 7);
    app.OpenFramedWindow(23, 4, 57, 23, 53, 0x34, "WINNING TICKET INPUT MODE", 0x3F);
    // The Choice step binds these two keys to the arrows, so they are set back whenever the form
    // is drawn again for another drawing.
    kit().BindNavigationKey(1, 0);
    kit().BindNavigationKey(2, 0);
    for (int p = 1; p <= drawSize; ++p) {
      // The ball is position 6, so row 7 is the same p + 1 row that ShowNumber uses.
      if (IsPowerBall(p))
        kit().PrintAt(win::MainWindow, 4, 7, 0x34, "Power Ball:");
      else
        kit().PrintAt(win::MainWindow, 4, p + 1, 0x3F, PositionLabel(p));
    }
    kit().PrintAt(win::MainWindow, 3, 1, 0x3F, "Drawing Date:     /    /");
    kit().PrintAt(win::MainWindow, 2, 14, 0x30, "Esc Returns to the Main Menu");
    kit().PrintCentred(win::MainWindow, 15, 0x30, "To change fields use \x18 or \x19");
  }

  void ShowDate() {
    kit().PrintAt(win::MainWindow, 18, 1, 0x3F, date[0] + " / " + date[1] + " / " + date[2]);
  }
  void ShowNumber(int p) { kit().PrintAt(win::MainWindow, 17, p + 1, 0x3F, numbers[static_cast<size_t>(p)]); }

  void StartForm() {
    date = {kBlankField, kBlankField, kBlankYear};
    if (mode == DrawingEntry::StoredDrawing) {
      const std::string& stored = data().drawDates[static_cast<size_t>(slot)];
      date = {DatePartField(stored, 0), DatePartField(stored, 3), DatePartField(stored, 6) + "  "};
    }
    ShowFault("");
    ShowDate();
    for (int p = 1; p <= drawSize; ++p) {
      if (mode == DrawingEntry::StoredDrawing) numbers[static_cast<size_t>(p)] = NumberField(data().drawings[slot][p]);
      ShowNumber(p);
    }
  }

  // Why the part in field d cannot stand, or "": a blank part is no date
  // part (the year 00 is allowed, a year not typed is not).
  std::string PartFault(int d, const std::string& text) const {
    if (d == 3) {
      std::string fault;
      return ReadTypedYear(text, fault) ? "" : fault;
    }
    if (text.find_first_not_of(' ') == std::string::npos) return d == 1 ? "The month is missing." : "The day is missing.";
    return d == 1 ? text::DayFault(FieldValue(text), 1) : text::DayFault(FieldValue(date[0]), FieldValue(text));
  }
  bool DateValid(int d, const std::string& text) const { return PartFault(d, text).empty(); }

  static std::optional<int> ReadTypedYear(const std::string& text, std::string& fault) {
    return text::ReadTypedYear(text, fault);
  }

  // The date the fields hold, when every part is typed and it is a real day.
  std::optional<DrawDate> TypedDate(std::string& fault) const {
    for (int d = 1; d <= 3; ++d)
      if (fault = PartFault(d, date[static_cast<size_t>(d - 1)]); !fault.empty()) return std::nullopt;
    std::string unused;
    const int year = *ReadTypedYear(date[2], unused);
    const int month = FieldValue(date[0]), day = FieldValue(date[1]);
    if (fault = text::DayFault(month, day, year); !fault.empty()) return std::nullopt;
    return DrawDate{year, month, day};
  }

  DrawDate Today() {
    const dos::DateTime now = app.services.dos.Now();
    return {now.year, now.month, now.day};
  }

  // The date of the drawing in `k` when it holds one with a date.
  std::optional<DrawDate> StoredDate(int k) const {
    if (data().drawings[static_cast<size_t>(k)][1] == 0) return std::nullopt;
    return ParseStoredDate(data().drawDates[static_cast<size_t>(k)]);
  }

  // Why the drawing may not carry `typed`, or "". A new drawing comes after
  // the newest stored one and not after today; a correction keeps its place
  // between the drawings around it.
  std::string OrderFault(const DrawDate& typed) {
    if (mode == DrawingEntry::StoredDrawing) {
      std::optional<DrawDate> newer, older;
      int newerSlot = 0, olderSlot = 0;
      for (int k = slot - 1; k >= 1 && !newer; --k)
        if ((newer = StoredDate(k))) newerSlot = k;
      for (int k = slot + 1; k <= HistorySlots && !older; ++k)
        if ((older = StoredDate(k))) olderSlot = k;
      if ((older && typed <= *older) || (newer && typed >= *newer)) {
        std::string where;
        if (older) where += "after " + FullDateText(*older) + " (line " + std::to_string(olderSlot) + ")";
        if (older && newer) where += " and ";
        if (newer) where += "before " + FullDateText(*newer) + " (line " + std::to_string(newerSlot) + ")";
        return "A corrected drawing keeps its place among the others: its date must be " + where + ".";
      }
      return "";
    }
    std::optional<DrawDate> newest;
    for (int k = 1; k <= HistorySlots; ++k)
      if (std::optional<DrawDate> d = StoredDate(k); d && (!newest || *d > *newest)) newest = d;
    const std::string named =
        newest ? "The newest stored drawing is of " + FullDateText(*newest) + "." : "No drawing is stored yet.";
    if (newest && typed <= *newest)
      return "A new drawing must be dated after the newest stored one: " + FullDateText(typed) +
             " is not after " + FullDateText(*newest) + ".";
    const DrawDate today = Today();
    if (typed > today) return FullDateText(typed) + " is after today, " + FullDateText(today) + ". " + named;
    return "";
  }

  // The reason a part was refused, on the form's two free lines, broken at
  // a blank ("" clears them).
  void ShowFault(const std::string& fault) {
    constexpr std::size_t kWidth = 31;
    std::string first = fault, second;
    if (fault.size() > kWidth) {
      std::size_t cut = fault.rfind(' ', kWidth);
      if (cut == std::string::npos) cut = kWidth;
      first = fault.substr(0, cut);
      second = fault.substr(std::min(fault.size(), cut + 1), kWidth);
    }
    first.resize(kWidth, ' ');
    second.resize(kWidth, ' ');
    kit().PrintAt(win::MainWindow, 1, 16, 0x34, first);
    kit().PrintAt(win::MainWindow, 1, 17, 0x34, second);
  }

  // The date as the file keeps it, the year in two digits.
  void StoreDate(const DrawDate& typed) {
    data().drawDates[static_cast<size_t>(slot)] = date[0] + "/" + date[1] + "/" + text::TwoDigitYearText(typed.year);
  }
  // Stores the fields' date when it is whole, real and in its place; a
  // part that does not make one yet leaves the stored date as it was.
  void StoreDateIfWhole() {
    std::string fault;
    if (std::optional<DrawDate> typed = TypedDate(fault); typed && OrderFault(*typed).empty()) StoreDate(*typed);
  }

  void Notice(NoticeCode code) {
    NoticeCode& pending = app.state.pendingNotice;
    pending = code;
    ShowNotice(app.services, app.soundOn(), app.mousePresent(), pending, win::DrawingNotice);
    pending = NoticeCode::None;
  }

  // Whether the value is already drawn at another regular position.
  bool Duplicate(int p, int value) {
    // Compares with the numbers stored in the slot, not with the field texts. Position p is
    // skipped so that a number can be confirmed again in its own place, the power ball because it
    // may equal a regular number, and 0 because it marks a position not yet filled.
    for (int u = 1; u <= drawSize; ++u) {
      if (u == p || IsPowerBall(u)) continue;
      if (data().drawings[slot][u] != 0 && data().drawings[slot][u] == value) return true;
    }
    return false;
  }
};

// The steps of EnterDrawing's loop. A case that leaves the step unchanged runs again, which is how
// a refused value is asked for once more.
enum class Step { Screen, Start, Date, Number, Choice, PostAnother, Finish };
enum class Choice { Accept = 1, Redo = 2, Cancel = 3 };

}  // namespace

void EnterDrawing(NumbixApp& app, DrawingEntry entry, int slot, int& cancelled) {
  kit::WindowKit& kit = app.kit();
  Form form(app, entry, slot);
  LotteryData& data = app.state.lottery;
  auto& drawn = data.drawings[static_cast<size_t>(form.slot)];

  app.state.pendingNotice = NoticeCode::None;
  if (form.mode == DrawingEntry::NewDrawing)
    for (int p = 1; p <= form.drawSize; ++p) drawn[p] = 0;
  // The form is keyboard-only: the pointer is held in the corner.
  kit.MouseLimitX(1, 1);
  kit.MouseLimitY(1, 1);

  Step step = Step::Screen;
  int d = 1;  // current date field
  int p = 1;  // current number field
  // After the year comes the first number.
  auto nextDateField = [&] {
    if (d == 3) {
      p = 1;
      step = Step::Number;
    } else {
      ++d;
    }
  };
  while (step != Step::Finish) {
    switch (step) {
      case Step::Screen:
        form.DrawScreen();
        step = Step::Start;
        break;

      case Step::Start:
        form.StartForm();
        d = 1;
        step = Step::Date;
        break;

      case Step::Date: {
        std::string& field = form.date[static_cast<size_t>(d - 1)];
        kit.LocateCursor(win::MainWindow, 18 + 5 * (d - 1), 1);
        const std::string remembered = field;
        // The year ends after two digits, unless they could begin a
        // four-digit year someone types (1000 to 2999): 19 and 20 wait for
        // the other two of a year the files hold (or Enter); the others of
        // 10 to 29 wait for Enter and take no third digit, which is refused
        // with a beep and the reason, never passed on to the first number
        // ("2150" is no 2021 and a number 50).
        auto yearEnds = [](const std::string& text) {
          const std::string typed = text.substr(0, text.find(' '));
          return typed.size() == 2 && typed[0] != '1' && typed[0] != '2';
        };
        auto yearTakesNoMore = [&form](const std::string& text, int cursor) {
          const std::string typed = text.substr(0, text.find(' '));
          if (cursor != 2 || typed.size() != 2 || text::BeginsFourDigitYear(typed)) return false;
          form.ShowFault("Press Enter for " + std::to_string(text::FullYear(std::stoi(typed))) +
                         ": the files hold no year " + typed + "xx.");
          return true;
        };
        int key = d == 3 ? kit.EditField(win::MainWindow, field, kDateFlags, kDigits, yearEnds, yearTakesNoMore)
                         : kit.EditField(win::MainWindow, field, kDateFlags, kDigits);
        if (key == keys::Esc) {
          cancelled = 1;
          step = Step::Finish;
          break;
        }
        if (key == keys::Up || key == keys::Down) {
          field = remembered;
          if (key == keys::Up) {
            d = std::max(1, d - 1);
          } else if (form.DateValid(d, field)) {
            nextDateField();
          }
          form.ShowDate();
          break;
        }
        if (std::string fault = form.PartFault(d, field); !fault.empty()) {
          form.ShowFault(fault);  // the same field again, saying why
          break;
        }
        form.ShowFault("");
        if (d < 3) {
          form.StoreDateIfWhole();
          form.ShowDate();
          nextDateField();
          break;
        }
        // The whole date: a real day, and one this drawing may carry.
        std::string fault;
        const std::optional<DrawDate> typed = form.TypedDate(fault);
        if (!typed) {
          form.ShowFault(fault);
          d = 2;  // the day does not fit the month in that year
          form.ShowDate();
          break;
        }
        field = text::TwoDigitYearText(typed->year) + "  ";
        form.ShowDate();
        if (std::string order = form.OrderFault(*typed); !order.empty()) {
          kit::ShowFaultBox(kit, " DATE REFUSED ", order);
          d = 1;
          break;
        }
        form.StoreDate(*typed);
        nextDateField();
        break;
      }

      case Step::Number: {
        std::string& field = form.numbers[static_cast<size_t>(p)];
        kit.LocateCursor(win::MainWindow, 17, p + 1);
        const std::string remembered = field;
        int key = kit.EditField(win::MainWindow, field, kNumberFlags, kDigits);
        if (key == keys::Esc) {
          cancelled = 1;
          step = Step::Finish;
          break;
        }
        if (key == keys::Up || key == keys::Down) {
          field = remembered;
          form.ShowNumber(p);
          if (key == keys::Up) {
            if (p == 1) {
              d = 3;
              step = Step::Date;
            } else {
              --p;
            }
            break;
          }
          if (p < form.drawSize) {
            if (FieldValue(form.numbers[static_cast<size_t>(p + 1)]) > 0) ++p;
            break;
          }
          // Down from the last position accepts its (restored) value and
          // goes through the same checks as Enter.
        }
        const int value = FieldValue(field);
        if (value > data.highestNumber) {
          form.Notice(NoticeCode::AboveHighest);
          form.ShowNumber(p);
          break;
        }
        if (value == 0) break;
        if (!form.IsPowerBall(p) && form.Duplicate(p, value)) {
          form.Notice(NoticeCode::DuplicateNumber);
          field = kBlankField;
          form.ShowNumber(p);
          break;
        }
        // Only a value that passed every check reaches the history slot.
        drawn[p] = static_cast<std::int16_t>(value);
        form.ShowNumber(p);
        if (form.IsPowerBall(p) || p == form.drawSize)
          step = Step::Choice;
        else
          ++p;
        break;
      }

      case Step::Choice: {
        for (int row = 12; row <= 16; ++row) kit.PrintAt(win::MainWindow, 2, row, 0x34, std::string(30, ' '));
        kit.PrintAt(win::MainWindow, 1, 17, 0x3F, "Press ARROW to change selection");
        kit.BindNavigationKey(1, keys::Right);
        kit.BindNavigationKey(2, keys::Left);
        if (app.mousePresent()) kit.MouseShow();
        const int chosen = kit::LetteredChoice(
            kit, win::MainWindow,
            {{2, 13, "Accept", 0x17, 0x17, 1}, {13, 13, "Redo", 0x17, 0x17, 1}, {22, 13, "Cancel", 0x17, 0x17, 1}},
            1, static_cast<int>(Choice::Redo));  // Esc goes back to the numbers, as Redo does
        kit.MouseHide();
        if (chosen == static_cast<int>(Choice::Redo))
          kit.PrintCentred(win::MainWindow, 17, 0x3F, "  Use \x18 or \x19 to Change Fields  ");
        else
          kit.PrintAt(win::MainWindow, 1, 17, 0x3F, std::string(31, ' '));
        kit.ClearRegion(win::MainWindow, 1, 12, 30, 15);
        std::string refusal;
        if (chosen == static_cast<int>(Choice::Accept)) {
          // Up and Down pass the date fields without completing them: the
          // date is checked whole once more before the drawing is taken.
          std::string fault;
          const std::optional<DrawDate> typed = form.TypedDate(fault);
          refusal = typed ? form.OrderFault(*typed) : "The drawing's date is not whole: " + fault;
          if (refusal.empty()) form.StoreDate(*typed);
        }
        if (!refusal.empty()) {
          kit::ShowFaultBox(kit, " DATE REFUSED ", refusal);
          kit.BindNavigationKey(1, 0);
          kit.BindNavigationKey(2, 0);
          d = 1;
          step = Step::Date;
        } else if (chosen == static_cast<int>(Choice::Redo)) {
          step = Step::Start;
        } else if (chosen == static_cast<int>(Choice::Cancel)) {
          cancelled = 1;
          step = Step::Finish;
        } else if (form.mode == DrawingEntry::StoredDrawing) {
          step = Step::Finish;
        } else {
          kit.ReleaseWindow(win::MainWindow);
          step = Step::PostAnother;
        }
        break;
      }

      case Step::PostAnother: {
        app.OpenFramedWindow(23, 8, 57, 18, 53, 0x75, "", 0x71);
        kit.PrintAt(win::MainWindow, 3, 1, 0x71, "DO YOU WISH TO POST ANOTHER?");
        kit.PrintAt(win::MainWindow, 3, 7, 0x71, "USE ARROW OR MOUSE TO SELECT");
        if (app.mousePresent()) kit.MouseShow();
        // Esc answers No: the drawing accepted goes on as accepted, and no
        // other is asked for.
        const int chosen = TwoButtonChoice(kit, win::MainWindow, 8, 18, 3, 1, "No", "Yes", 0x17, 0x17, 1, 1);
        kit.CloseWindow(win::MainWindow, app.mainSave);
        kit.MouseHide();
        if (chosen != 2) {
          step = Step::Finish;
          break;
        }
        // Posting is one change of the lottery file: when it fails nothing
        // is posted, and the drawing stays on the form to post again or cancel.
        if (int error = PostDrawing(app.state); error != 0) {
          kit::ShowFaultBox(app.kit(), " DRAWING NOT SAVED ",
                            "The lottery file could not be written: " + dos::FileErrorText(error),
                            "The drawing was not posted; it is still on the form.");
          step = Step::Screen;
          break;
        }
        for (int q = 1; q <= form.drawSize; ++q) {
          form.numbers[static_cast<size_t>(q)] = kBlankField;
          drawn[q] = 0;
        }
        step = Step::Screen;
        break;
      }

      case Step::Finish: break;
    }
  }

  kit.ReleaseWindow(win::MainWindow);
  kit.MouseHide();
  kit.EndControls();
}

}  // namespace lottery

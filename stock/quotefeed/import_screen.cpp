// The price import's screens: the stock, the file, the preview, the
// questions, and the import.
#include <algorithm>

#include "kits/codepage/cp437.h"
#include "kits/dos/count_text.h"
#include "kits/dos/date_time.h"
#include "kits/dos/dos_services.h"
#include "kits/dos/file_text_source.h"
#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/common/price_file_text.h"
#include "stock/quotefeed/quotefeed_app.h"
#include "kits/window_kit/text_wrap.h"
#include "stock/screens/choice_box.h"
#include "stock/screens/stock_dialogs.h"
#include "stock/screens/stock_windows.h"

namespace stock {
namespace win = stock_windows;

namespace {

// Leads the user from a stock to a price file, shows what was read and what would be posted, asks
// about doubtful prices and then writes the import. RunQuotefeed holds the two nested loops,
// stocks outside and files inside, and ImportFile's answer decides which list comes next. Header
// and window are changed in memory first and reach the stock files in one ReplaceStockWindow call
// after the last question, so leaving earlier posts nothing.
constexpr int kPreviewRows = 5;

// Fits text to a screen line: at most width bytes, each control character as one blank so the
// columns stay put. The cast keeps bytes from 0x80 up, which are CP437 letters; as a signed char
// they would be negative and turn into blanks.
std::string Cut(const std::string& text, std::size_t width) {
  std::string out;
  for (char c : text.substr(0, width)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
  return out;
}

const std::vector<std::string> kHelp = {"You are in the price import module.", "Select the stock whose prices",
                                        "you wish to import with either the", "mouse or the arrow keys.  Once",
                                        "selected, you will be given the",   "option to Accept, Retry, or Cancel.",
                                        "",                                   "To return to the main menu press Esc"};
// The patterns and folders named here are those PriceFilesOffered searches; change them together.
const std::vector<std::string> kNotes = {"Price files (*.csv, *.txt, *.prn) are looked for in the stock",
                                         "folder and in the folder import beside it."};

// The file list; the chosen file, or -1 for Esc.
int ChooseFile(OutsideProgram& app, const std::string& stock, const std::vector<OfferedFile>& files, int& last) {
  kit::WindowKit& kit = app.kit();
  std::vector<std::string> items;
  for (const OfferedFile& f : files) items.push_back("  " + f.shown);
  app.ClearAll();
  app.Open(win::Module, 10, 3, 71, 23, 57, app.Colour(15, 12), "PRICE FILE FOR " + stock);
  const std::uint8_t text = app.Colour(1, 7);
  kit.ClearWindow(win::Module);
  kit.PrintAt(win::Module, 2, 1, app.Colour(15, 12), "Choose the file to import:");
  kit.PrintAt(win::Module, 2, 18, app.Colour(15, 12), "Enter or a click chooses, Esc goes back.");
  FreeMouse(app);
  kit.BeginControls(win::Module, 1, 1);
  kit.PickList(1, 2, 3, 54, 14, last, static_cast<int>(files.size()), items, text, app.Colour(15, 1), text, 0);
  const int chosen = kit::WaitForPick(kit, 1, static_cast<int>(files.size()));
  // Picks count from 1 and 0 is Esc, while the result is an index into files: choosing the third
  // file stores 3 in last and returns 2. Esc leaves last as it was.
  if (chosen == 0) return -1;
  last = chosen;
  return chosen - 1;
}

// Lists the recognised columns in the order the file has them, each with its place counted from 1,
// so that a wrongly matched column can be noticed before anything is posted.
std::string ColumnsText(const PriceFile& file) {
  if (!file.headed) return "no header: the classic line date,high,low,close,volume";
  std::vector<std::pair<int, std::string>> named;
  for (int c = 0; c < 7; ++c) {
    // columns is indexed by the PriceColumn number and holds a position counted from 0; a negative
    // one means the file lacks that column.
    if (file.columns[c] < 0) continue;
    auto column = static_cast<PriceColumn>(c);
    bool used = column != PriceColumn::Open && column != PriceColumn::AdjClose;
    named.emplace_back(file.columns[c], std::string(ColumnName(column)) + " " + std::to_string(file.columns[c] + 1) +
                                            (used ? "" : " (not used)"));
  }
  // The loop collects in PriceColumn order; sorting the pairs by position puts them into the
  // file's order.
  std::sort(named.begin(), named.end());
  std::string text;
  for (const auto& [at, name] : named) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// One row as it was understood, right-aligned under the heading ShowPreview prints, so the widths
// here and that heading belong together.
std::string RowText(const PriceRow& row) {
  // A price is narrowed to a single before it is shown, as the stock files keep singles. A missing
  // one shows as a dash, in width 10 after nine blanks. The size test keeps the unsigned
  // subtraction from wrapping when the text is wider than its column, and such text is not cut.
  auto number = [](std::optional<double> v, std::size_t width) {
    std::string t = v ? TrimRight(SingleText(static_cast<float>(*v))) : std::string("-");
    return std::string(width > t.size() ? width - t.size() : 0, ' ') + t;
  };
  std::string line = std::to_string(row.line);
  line = std::string(line.size() < 6 ? 6 - line.size() : 0, ' ') + line;
  char volume[32];
  std::snprintf(volume, sizeof volume, "%12.0f", row.volume);
  return line + "  " + FullDateText(row.date) + number(row.high, 10) + number(row.low, 10) + number(row.close, 10) +
         volume;
}

// The preview; the ConfirmChoice answer. What it quotes of the file is
// shown as the file's text is written (`encoding`).
int ShowPreview(OutsideProgram& app, const std::string& stock, const OfferedFile& offered, const PriceFile& file,
                const ImportPlan& plan, codepage::TextEncoding encoding) {
  kit::WindowKit& kit = app.kit();
  app.ClearAll();
  app.Open(win::Module, 1, 1, 80, 25, 9, app.Colour(12, 1), "Import into " + stock + " from " + offered.shown);
  const std::uint8_t text = app.Colour(15, 1);
  const std::uint8_t heading = app.Colour(14, 1);
  // Only two wrapped lines are shown, on rows 0 and 1, because row 2 holds the separator and the
  // date form.
  std::vector<std::string> columns = kit::WrapWords("Columns: " + ColumnsText(file), 76);
  for (std::size_t i = 0; i < columns.size() && i < 2; ++i)
    kit.PrintAt(win::Module, 1, static_cast<int>(i), text, columns[i]);
  const char* separator = file.separator == ',' ? "comma" : file.separator == ';' ? "semicolon" : "tab";
  kit.PrintAt(win::Module, 1, 2, text,
              std::string("Separated by ") + separator + ";  dates " + DateFormText(file.dateForm) +
                  ";  decimal " + (file.decimalMark == '.' ? "point" : "comma"));
  kit.PrintAt(win::Module, 1, 3, heading, "The first lines of the file:");
  // Five lines fill rows 4 to 8, and the heading of the rows as read follows on row 9; a larger
  // kPreviewRows would run into it.
  for (std::size_t i = 0; i < file.firstLines.size() && i < kPreviewRows; ++i) {
    std::string number = std::to_string(file.firstLines[i].first);
    // The line as its characters (a German header's umlauts, in UTF-8 or
    // Latin-1), a tab shown as a blank.
    std::string line = file.firstLines[i].second;
    std::replace(line.begin(), line.end(), '\t', ' ');
    // Cut comes after the conversion because a UTF-8 letter may take several bytes but only one in
    // CP437, so the 76 then counts screen columns. The line number and its blanks take 8 of them
    // for numbers up to six digits.
    kit.PrintAt(win::Module, 1, 4 + static_cast<int>(i), text,
                Cut(std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') + number + "  " +
                        codepage::FileTextToCp437(line, encoding),
                    76));
  }
  kit.PrintAt(win::Module, 1, 9, heading, "  LINE  DATE             HIGH       LOW     CLOSE      VOLUME   (as read)");
  for (std::size_t i = 0; i < file.rows.size() && i < kPreviewRows; ++i)
    kit.PrintAt(win::Module, 1, 10 + static_cast<int>(i), text, RowText(file.rows[i]));

  std::vector<std::string> summary;
  // A file whose rows were all refused has no first or last day to name.
  if (!file.rows.empty()) {
    CalendarDate a = file.rows.front().date, b = file.rows.back().date;
    // A file that runs from newest to oldest is named from its oldest day too.
    if (b < a) std::swap(a, b);
    summary.push_back(CountText(file.rows.size(), "day") + " in the file (" +
                      dos::RangeText(FullDateText(a), FullDateText(b)) + "); the newest stored day of " + stock + " is " +
                      FullDateText(plan.newestStored) + ".");
  }
  // Said once, in the last sentence about posted days: with 120 earlier days and 2 later ones, 122
  // are written, more than the window's 100, and the remark ends the sentence about the 2.
  const std::string kept = DaysWritten(plan) > WindowDays ? "; the window keeps the last 100." : ".";
  if (!plan.earlier.empty())
    summary.push_back(stock + " holds only the day it was added: it takes the " +
                      CountText(plan.earlier.size(), "day") + " before it (" +
                      dos::RangeText(FullDateText(plan.earlier.front().date), FullDateText(plan.earlier.back().date)) +
                      ") as its history, as if it had been added on " +
                      FullDateText(plan.earlier.front().date) + (plan.days.empty() ? kept : "."));
  if (!plan.days.empty())
    summary.push_back(CountText(plan.days.size(), "day") + " after it will be posted (" +
                      dos::RangeText(FullDateText(plan.days.front().date), FullDateText(plan.days.back().date)) + ")" +
                      kept);
  else if (plan.earlier.empty())
    summary.push_back("No day of the file comes after it: there is nothing to post.");
  if (plan.skipped > 0)
    summary.push_back(CountText(static_cast<std::size_t>(plan.skipped), "day") + (plan.skipped == 1 ? " on or before it is" : " on or before it are") +
                      " skipped.");
  // The refusals quote the fields they refused.
  if (!file.refused.empty()) summary.push_back(codepage::FileTextToCp437(RefusedSummary(file.refused), encoding) + ".");
  std::vector<std::string> lines;
  for (const std::string& sentence : summary)
    for (const std::string& line : kit::WrapWords(sentence, 76)) lines.push_back(line);
  // Seven lines at most, from the blank line under the rows as read when
  // the summary needs it.
  const int top = lines.size() > 6 ? 15 : 16;
  // Seven lines from row 15 or six from row 16 both end on row 21, clear of the choice placed at
  // row 22; further lines are left out.
  for (std::size_t i = 0; i < lines.size() && i < 7; ++i)
    kit.PrintAt(win::Module, 1, top + static_cast<int>(i), heading, lines[i]);
  return ConfirmChoice(kit, win::Module, 28, 22, app.Colour(7, 4), app.Colour(7, 4));
}

// The questions before anything is written: a file unlike the stored
// prices, then each 5% change. False when the user said no.
bool UserAgrees(OutsideProgram& app, const std::string& stock, const ImportPlan& plan) {
  // Asked before the single changes, since prices of the wrong stock would make those questions
  // pointless.
  if (plan.farOff > 0) {
    int answer = ChoiceBox(app, " ANOTHER STOCK'S PRICES? ",
                           {OverlapText("On", plan) + " that the file and " + stock + " both hold,",
                            "the file's close is more than 5% from the stored one:", plan.farOffExample + ".", "",
                            "Is it the file of another stock, or of prices split since?"},
                           {"Go On", "Cancel"});
    // The answer is the button's number counted from 1, and whatever is not Go On counts as a no.
    if (answer != 1) return false;
  }
  // The changes come in posting order. With three of them, Accept on the first and Whole File on
  // the second leaves the third unasked, while Cancel on any gives up the whole import, including
  // days already accepted, as nothing has been posted yet.
  for (std::size_t i = 0; i < plan.jumps.size(); ++i) {
    const ImportJump& jump = plan.jumps[i];
    int answer = ChoiceBox(
        app, " " + jump.notice.message + " ",
        {"Change " + std::to_string(i + 1) + " of " + std::to_string(plan.jumps.size()) + ": " + JumpPlace(jump),
         jump.notice.firstLabel + TrimRight(jump.notice.firstValue) + ", " + jump.notice.secondLabel +
             TrimRight(jump.notice.secondValue),
         "", "Accept posts this day; Whole File posts it and every later change without asking."},
        {"Accept", "Whole File", "Cancel"});
    if (answer == 2) return true;
    if (answer != 1) return false;
  }
  return true;
}

// The list to show after a file is dealt with: the files again when another file or another answer
// may help, the stocks when the work on this one is finished, given up or impossible.
enum class Next { ChooseFile, ChooseStock };

// Takes one file through to the end or to the first fault or refusal. The order of the steps
// matters: the date order must be settled before the rows are checked and planned, and the plan
// must stand before the preview and the questions can quote it.
Next ImportFile(OutsideProgram& app, const StockSlot& slot, const OfferedFile& offered) {
  std::string error;
  // Read a chunk at a time: the days are held, never the whole text beside them.
  dos::FileTextSource source;
  if (!OpenPriceFile(offered.path, source, error)) {
    ShowFault(app, " FILE NOT READ ", error);
    return Next::ChooseFile;
  }
  // One year serves both readings of the file and the hand-over's trading date.
  const int year = app.services.dos.Now().year;
  PriceFile file;
  const bool read = ReadPriceFile(source, year, DateForm::Unknown, file, error);
  // Asked before the result of the read is looked at, so a disk fault is not reported as a file
  // without prices.
  if (std::string fault = PriceFileReadFault(offered.path, source); !fault.empty()) {
    ShowFault(app, " FILE NOT READ ", fault);
    return Next::ChooseFile;
  }
  if (!read) {
    ShowFault(app, " NO PRICE FILE ", offered.shown + ": " + error + ". Nothing was imported.");
    return Next::ChooseFile;
  }
  // The first reading left the date order open because the dates fit both ways: 03/04/2024 is
  // March 4 or 3 April. A file holding 03/25/2024 could only be month first.
  if (file.datesAmbiguous) {
    int answer = ChoiceBox(app, " DATES ",
                           {"The dates of the file can be read two ways: every part", "is 12 or less. Read them as",
                            "month/day/year (US) or day/month/year?"},
                           {"Month First", "Day First", "Cancel"});
    if (answer != 1 && answer != 2) return Next::ChooseFile;
    // Read again in the order chosen: the same file, or a fault when it
    // changed since.
    ReadPriceFile(source, year, answer == 1 ? DateForm::MonthDaySlash : DateForm::DayMonthSlash, file, error);
    // The second reading can fail on its own, so the source is asked for a fault once more.
    if (std::string fault = PriceFileReadFault(offered.path, source); !fault.empty()) {
      ShowFault(app, " FILE NOT READ ", fault);
      return Next::ChooseFile;
    }
  }
  // The tracker's trading date bounds the days posted (the clock's day when
  // the hand-over gave none).
  const dos::DateTime now = app.services.dos.Now();
  const CalendarDate tradingDate =
      ReadTradingDate(app.handover.tradingDate, year).value_or(CalendarDate{now.year, now.month, now.day});
  // Works on the rows of the final reading and with the same trading date PlanImport gets; with
  // different dates a row kept here could make the plan refuse the whole file.
  RefuseDaysNotHeld(file, tradingDate);
  StockHeader header;
  PriceWindow window;
  if (!app.ReadStock(slot, header, window, " NOTHING IMPORTED ")) return Next::ChooseStock;
  ImportPlan plan;
  // Takes header and window as const, so a failed plan leaves both as they were read.
  if (!PlanImport(file, header, window, tradingDate, plan, error)) {
    ShowFault(app, " NOTHING IMPORTED ", offered.shown + ": " + error + ".");
    return Next::ChooseFile;
  }
  int choice = ShowPreview(app, slot.name, offered, file, plan, dos::EncodingOfText(source));
  if (choice == ChoiceRetry) return Next::ChooseFile;
  // Accepting a plan without days ends here as well, so no empty import is written or described in
  // the undo journal.
  if (choice == ChoiceCancel || DaysWritten(plan) == 0) return Next::ChooseStock;
  // A no leads back to the files, since the doubt was about this file and another may fit the
  // stock.
  if (!UserAgrees(app, slot.name, plan)) return Next::ChooseFile;
  // Changes only the local window and header, which the next call then writes; the two cannot
  // change places.
  ApplyImport(plan, window, header);
  if (!ReplaceStockWindow(app.db, slot.headerRecord, header, window, error,
                          ImportDescription(plan, offered.shown, slot.name))) {
    ShowFault(app, " NOTHING IMPORTED ", error);
    return Next::ChooseStock;
  }
  // The close is taken from the header after the posting. When only earlier days were imported,
  // the added day was posted last and is still the newest.
  ChoiceBox(app, " PRICES IMPORTED ",
            {ImportSummary(plan, file.refused.size()) + ".", "",
             "The newest close of " + slot.name + " is now" + SingleText(header.lastClose) + "."},
            {"OK"});
  return Next::ChooseStock;
}

}  // namespace

// Both folders are relative, so this relies on the stock folder being the current one. Its own
// files come first, then those of import beside it.
std::vector<OfferedFile> PriceFilesOffered(dos::DosServices& dos) {
  std::vector<OfferedFile> offered;
  for (const auto& [folder, shown] : {std::pair<std::string, std::string>{"", ""}, {"../import/", "import/"}}) {
    // Collected for each folder apart: a name found in both is offered twice, told apart by the
    // import/ in front.
    std::vector<std::string> names;
    for (const char* pattern : {"*.csv", "*.txt", "*.prn"})
      for (const dos::FoundFile& f : dos.FindFiles(folder + pattern, 0)) names.push_back(f.name);
    // unique drops only equal neighbours, so the sort has to come first; it also gives the list
    // its order.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // The name as the screen can show it; the path keeps the bytes that open it.
    for (const std::string& name : names) offered.push_back({shown + codepage::Utf8ToCp437(name), folder + name});
  }
  return offered;
}

// Ends when ChooseStock returns no stock. Leaving the inner loop leads back to the stocks, and
// staying in it shows the files again.
void RunQuotefeed(OutsideProgram& app) {
  int lastChosen = 0;
  while (std::optional<StockSlot> slot = ChooseStock(app, "Price Import Module", kHelp, lastChosen, kNotes)) {
    // Starts afresh for each stock, while lastChosen lives through the whole run and remembers the
    // stock chosen before.
    int lastFile = 0;
    for (;;) {
      // Searched again on every turn, so a file added or removed since the last list is taken into
      // account; the index ChooseFile returns belongs to this very list.
      std::vector<OfferedFile> files = PriceFilesOffered(app.services.dos);
      if (files.empty()) {
        ShowFault(app, " NO PRICE FILES ",
                  "There is no price file (*.csv, *.txt or *.prn) in the stock folder or in the folder import "
                  "beside it. Put the file there and choose the stock again.");
        break;
      }
      int chosen = ChooseFile(app, slot->name, files, lastFile);
      if (chosen < 0) break;
      if (ImportFile(app, *slot, files[static_cast<size_t>(chosen)]) == Next::ChooseStock) break;
    }
  }
}

}  // namespace stock

// Drawings from a results file into a lottery: the choice of the file, the
// preview of what the import would do, and the import once confirmed.
#include <algorithm>
#include <cstring>
#include <utility>

#include "kits/codepage/cp437.h"
#include "kits/dos/count_text.h"
#include "kits/dos/date_time.h"
#include "kits/dos/dos_services.h"
#include "kits/dos/file_io.h"
#include "kits/window_kit/dialogs.h"
#include "kits/window_kit/layout.h"
#include "lottery/common/drawing_import.h"
#include "lottery/remaker/remaker_app.h"
#include "lottery/screens/build_lottery_file.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/remaker/remaker_windows.h"

namespace lottery {
namespace {

namespace win = remaker_windows;

// Results files are looked for here and in a folder "import" beside the
// data folder.
constexpr const char* kImportFolder = "../import/";
constexpr int kPreviewRows = 5;
// The preview's controls as they answer: its buttons 1 and 2, as the
// letters of its choice number them (OK alone answers as Cancel); the list
// of refused rows past them, so that Enter on a refused row chooses nothing.
constexpr int kImportButton = 1;
constexpr int kCancelButton = 2;
constexpr int kRefusedRows = 10;

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Cut(const std::string& text, std::size_t width) {
  return text.size() <= width ? text : text.substr(0, width - 3) + "...";
}

std::vector<std::string> ResultsFiles(dos::DosServices& dos) {
  std::vector<std::string> paths;
  for (const std::string folder : {"", kImportFolder})
    for (const char* pattern : {"*.csv", "*.txt"})
      for (const dos::FoundFile& found : dos.FindFiles(folder + pattern, 0)) paths.push_back(folder + found.name);
  return paths;
}

// The list of results files; the chosen path, or "" for Esc.
std::string ChooseResultsFile(RemakerApp& app, const std::string& fileName) {
  kit::WindowKit& kit = app.kit();
  const std::vector<std::string> paths = ResultsFiles(app.services.dos);
  if (paths.empty()) {
    ShowReport(app, "NO RESULTS FILE",
               "No results file (.csv or .txt) is in the data folder or in the folder ../import beside it. Save the "
               "file of drawings your lottery publishes there and choose the lottery again.");
    return "";
  }
  app.OpenFramedWindow(14, 5, 67, 21, 53, 0x74, "RESULTS FILES", 0x47);
  kit.PrintAt(win::MainWindow, 1, 0, 0x71, Cut("Drawings into " + FittedLotteryName(fileName, 30) + " from:", 50));
  kit.PrintAt(win::MainWindow, 1, 14, 0x71, "Enter chooses, Esc goes back to the file list.");
  std::vector<std::string> items;
  // Names as the screen can show them; the paths keep the bytes that open them.
  for (const std::string& path : paths) items.push_back(" " + Cut(codepage::Utf8ToCp437(path), 47));
  kit::Layout(kit, win::MainWindow).At(1, 2).PickList(48, 11, 0, std::move(items), 0x17, 0x71, 0x17, 1).Define(1);
  ShowPointer(app);
  const int entry = kit::WaitForPick(kit, 1, static_cast<int>(paths.size()));
  kit.MouseHide();
  kit.CloseWindow(win::MainWindow, app.mainSave);
  return entry == 0 ? std::string() : paths[static_cast<std::size_t>(entry - 1)];
}

// A drawing as the preview shows it: its line, the date as stored, the numbers.
std::string PreviewLine(const ResultsRow& row, const LotteryShape& shape) {
  std::string line = RightAligned(std::to_string(row.line), 7) + "   " + StoredDateText(row.date) + "  ";
  for (int p = 1; p <= shape.RegularCount(); ++p)
    line += RightAligned(std::to_string(row.numbers[static_cast<std::size_t>(p)]), 4);
  if (shape.hasPowerBall)
    line += "      " + RightAligned(std::to_string(row.numbers[static_cast<std::size_t>(shape.drawSize)]), 3);
  return line;
}

// What the import would do; true when the user confirms it. What it quotes
// of the file (column names, refused fields) is shown as the file's text is
// written (`encoding`).
bool Preview(RemakerApp& app, const std::string& fileName, const std::string& path, const ResultsFile& file,
             const ImportPlan& plan, const LotteryShape& shape, codepage::TextEncoding encoding) {
  kit::WindowKit& kit = app.kit();
  app.OpenFramedWindow(2, 2, 79, 24, 53, 0x74, "IMPORT INTO " + FittedLotteryName(fileName, 40), 0x47);
  auto print = [&](int row, const std::string& text) { kit.PrintAt(win::MainWindow, 1, row, 0x71, Cut(text, 74)); };
  print(0, "Results file: " + codepage::Utf8ToCp437(path));
  const std::vector<std::string> mapping = file.Mapping(shape);
  for (std::size_t i = 0; i < mapping.size() && i < 4; ++i)
    print(static_cast<int>(i) + 1, "  " + codepage::FileTextToCp437(mapping[i], encoding));

  std::string counts = "Rows read: " + std::to_string(file.rows.size()) + ".  New drawings to post: " +
                       std::to_string(plan.toPost.size());
  if (!plan.toPost.empty())
    counts += " (" + dos::RangeText(FullDateText(plan.toPost.front().date), FullDateText(plan.toPost.back().date)) + ")";
  print(5, counts + ".");
  print(6, "Already held: " + std::to_string(plan.alreadyHeld) + ".  Older than the newest stored: " +
               std::to_string(plan.older) + ".  Refused: " + std::to_string(plan.refused.size()) + ".");

  if (!plan.toPost.empty()) {
    print(8, "First drawings to post, oldest first, as stored (the newest 104 are kept):");
    print(9, "   LINE   DATE      NUMBERS" + std::string(shape.hasPowerBall ? 4 * static_cast<std::size_t>(shape.RegularCount()) - 5 : 0, ' ') +
                 (shape.hasPowerBall ? "POWER BALL" : ""));
    for (std::size_t i = 0; i < plan.toPost.size() && i < kPreviewRows; ++i)
      print(10 + static_cast<int>(i), PreviewLine(plan.toPost[i], shape));
  } else if (plan.newestStored) {
    print(8, "Nothing to post: no row is newer than the newest stored drawing,");
    print(9, "dated " + FullDateText(*plan.newestStored) + ".");
  } else {
    print(8, "Nothing to post: no row of the file can be used.");
  }

  std::vector<std::string> refused;
  for (const std::string& line : RefusalLines(plan.refused))
    refused.push_back(" " + Cut(codepage::FileTextToCp437(line, encoding), 70));
  print(16, refused.empty() ? "No row was refused." : "Rows that cannot be used (arrows scroll, Tab moves to the buttons):");

  const bool anything = !plan.toPost.empty();
  // The refused rows, when there are any, have the keys first: the arrows
  // scroll them, and Tab goes on to the buttons. Enter there chooses no
  // button, as the list answers by a number of its own.
  kit::Layout layout(kit, win::MainWindow);
  if (!refused.empty())
    layout.At(1, 17).Numbered(kRefusedRows).PickList(72, 2, 0, std::move(refused), 0x17, 0x71, 0x17, 1);
  if (anything)
    layout.Numbered(kImportButton).At(24, 20).Button(" Import ", 0x17).At(42, 20).Button(" Cancel ", 0x17);
  else
    layout.Numbered(kCancelButton).At(34, 20).Button(" OK ", 0x17);
  layout.Define(1);
  ShowPointer(app);
  // With only OK there (answering as Cancel), C closes the box as O does.
  const bool confirmed = kit::WaitForChoice(kit, anything ? "IC" : "CO", kCancelButton) == kImportButton && anything;
  kit.MouseHide();
  kit.CloseWindow(win::MainWindow, app.mainSave);
  return confirmed;
}

}  // namespace

void ImportDrawings(RemakerApp& app, const std::string& fileName) {
  LotteryFileCheck check = CheckLotteryFileAt(fileName);
  if (check.kind != LotteryFileKind::Current) {
    ShowReport(app, "NO IMPORT", fileName + " is " + KindWord(check.kind) + " (" + check.reason + "); drawings go only into a lottery file of today's layout.");
    return;
  }
  LotteryData& lottery = check.data;
  lottery.fileName = PadName(fileName);
  const LotteryShape shape = LotteryShape::Of(lottery);
  std::string path;
  ResultsFile file;
  codepage::TextEncoding encoding = codepage::TextEncoding::Utf8;
  ImportPlan plan;
  // A results file refused as a whole goes back to the list of results
  // files, for the user to choose another.
  for (;;) {
    path = ChooseResultsFile(app, fileName);
    if (path.empty()) return;
    const dos::DateTime now = app.services.dos.Now();
    file = LoadResultsFile(path, shape, {now.year, now.month, now.day}, &encoding);
    plan = PlanImport(lottery, file);
    if (plan.fault.empty()) break;
    ShowReport(app, "NO IMPORT",
               (file.fault.empty() ? fileName : codepage::Utf8ToCp437(path)) + ": " + plan.fault + ". Nothing was written.");
  }
  if (!Preview(app, fileName, path, file, plan, shape, encoding) || plan.toPost.empty()) return;
  if (int error = PostAndWriteImport(fileName, lottery, plan); error != 0) {
    ShowReport(app, "NOT WRITTEN", fileName + " could not be written (" + dos::FileErrorText(error) + "); it is unchanged.");
    return;
  }
  ShowReport(app, "DRAWINGS IMPORTED",
             dos::CountText(static_cast<long long>(plan.toPost.size()), "drawing", "drawings") + " posted into " +
                 fileName + ", " + dos::RangeText(FullDateText(plan.toPost.front().date), FullDateText(plan.toPost.back().date)) +
                 "; it keeps the newest 104, the newest dated " + lottery.drawDates[1] + ".");
}

std::string NewLotteryAndImport(RemakerApp& app) {
  if (!MayChangeFiles(app)) return "";
  const std::string fileName = BuildLotteryFile(app);
  if (fileName.empty()) return "";
  // The builder's boxes go before the import's are drawn.
  app.kit().ClearScreen(0x07);
  app.DrawBackground(0x78, 8, 7);
  ImportDrawings(app, fileName);
  return fileName;
}

}  // namespace lottery

// Start-up and hand-back of the tracker's outside programs.
#include "stock/screens/outside_program.h"

#include <algorithm>

#include "kits/window_kit/message_box.h"

namespace stock {

std::vector<std::string> WrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  auto flush = [&] {
    if (!line.empty()) lines.push_back(line);
    line.clear();
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t blank = std::min(text.find(' ', pos), text.size());
    std::string_view word = text.substr(pos, blank - pos);
    pos = blank + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) flush();
    while (word.size() > width) {
      flush();
      lines.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  flush();
  return lines;
}

void ShowFault(StockScreen& screen, std::string_view title, std::string_view text) {
  constexpr std::size_t kWidth = 66;
  std::vector<std::string> lines = WrapText(text, kWidth);
  if (lines.size() > 2) {
    std::string& second = lines[1];
    if (second.size() > kWidth - 4) second.resize(kWidth - 4);
    second += " ...";
  }
  screen.kit().EndControls();
  kit::ShowMessageBox(screen.kit(), title, lines.empty() ? "" : lines[0], lines.size() > 1 ? lines[1] : "");
}

bool OutsideProgram::LoadStocks() {
  std::string error;
  if (db.LoadStockList(stocks, error)) return true;
  kit().CloseAllWindows();
  kit().ClearScreen(0x17);
  ShowFault(*this, " STOCK FILES ", "The stock files cannot be read: " + error);
  return false;
}

bool HandBackToTracker(OutsideProgram& app) {
  kit::WindowKit& kit = app.kit();
  kit.EndControls();
  kit.CloseAllWindows();
  std::string error;
  StockList now;
  if (app.db.LoadStockList(now, error)) app.stocks = now;
  app.db.Close();
  app.handover.SetStocks(app.stocks);
  app.handover.inDataDirectory = 1;
  kit.ClearScreen(0x17);
  error = app.services.dos.StartProgram("tickex", SerializeHandover(app.handover));
  if (error.empty()) return true;
  ShowFault(app, " STOCK TRACKER ", "The stock tracker cannot be started: " + error);
  kit.ClearScreen(0x07);
  kit.Refresh();
  return false;
}

OutsideExit RunOutsideProgram(OutsideProgram& app, const OutsideRoutine& routine) {
  kit::WindowKit& kit = app.kit();
  kit.KitStart(5);
  kit.SetKitOption(2, 1);
  kit.SetKitOption(12, 254);
  kit.MouseReset();
  kit.MouseHide();
  kit.SetScreenLines(25);
  app.ClearAll();
  if (app.LoadStocks()) routine(app);
  return HandBackToTracker(app) ? OutsideExit::HandedBack : OutsideExit::TrackerMissing;
}

}  // namespace stock

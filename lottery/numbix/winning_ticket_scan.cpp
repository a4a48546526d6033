// TICKET > ENTER DRAWING: the new drawing is replayed against the tickets of
// every strategy row and wheel size, the winners are counted into the table
// on the screen, optionally printed, and on request the counts go into the
// scan history file and the drawing into the lottery file.
#include <cstring>
#include <string>

#include "kits/dos/dos_services.h"
#include "kits/dos/file_io.h"
#include "kits/window_kit/dialogs.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/screens/two_button_prompt.h"
#include "lottery/analysis/auto_select.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/enter_drawing.h"
#include "lottery/analysis/ranking.h"
#include "lottery/analysis/scan_engine.h"
#include "lottery/analysis/scan_history.h"
#include "lottery/analysis/scan_save.h"
#include "lottery/numbix/printouts.h"
#include "lottery/numbix/scan_table_screen.h"
#include "lottery/numbix/screen_helpers.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {
namespace {

namespace win = numbix_windows;

namespace keys = kit::keys;

// The scan's status line across the bottom of the screen.
class StatusLine {
 public:
  explicit StatusLine(kit::WindowKit& kit) : kit_(kit) {}
  void Open() {
    kit_.OpenWindow(14, 22, 70, 24, 7, 0x4E, "", save_, win::ScanStatus);
    kit_.ShowWindow(win::ScanStatus);
  }
  void Close() {
    if (kit_.WindowOpen(win::ScanStatus)) kit_.CloseWindow(win::ScanStatus, save_);
  }
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  void Show(const std::string& text) {
    Write(text);
    kit_.Refresh();
  }
  // The text without a refresh, for the scan, which refreshes once per
  // strategy and wheel size.
  void Write(const std::string& text) {
    kit_.ClearWindow(win::ScanStatus);
    kit_.PrintCentred(win::ScanStatus, 0, 0x4E, text);
  }

 private:
  kit::WindowKit& kit_;
  kit::SaveBuffer save_;
};

// A red box with two lines of text while something is written.
class WaitBox {
 public:
  WaitBox(kit::WindowKit& kit, const char* line1, const char* line2) : kit_(kit) {
    kit_.OpenWindow(18, 10, 61, 15, 0x36, 0x4C, "", save_, win::ScanDialog);
    kit_.ShowWindow(win::ScanDialog);
    kit_.PrintAt(win::ScanDialog, 1, 1, 0x4E, line1);
    kit_.PrintAt(win::ScanDialog, 1, 2, 0x4E, line2);
    kit_.Refresh();
  }
  ~WaitBox() { kit_.CloseWindow(win::ScanDialog, save_); }
  WaitBox(const WaitBox&) = delete;
  WaitBox& operator=(const WaitBox&) = delete;

 private:
  kit::WindowKit& kit_;
  kit::SaveBuffer save_;
};

// "Save Entry" or "Do Not Save Entry"; true for the first.
bool AskSave(NumbixApp& app) {
  kit::WindowKit& kit = app.kit();
  kit::SaveBuffer save;
  kit.OpenWindow(10, 5, 70, 20, 0x35, 0x24, "", save, win::ScanDialog);
  kit.ShowWindow(win::ScanDialog);
  static constexpr const char* kText[] = {
      "Do you wish to save this entry?  Saving the entry will",
      "permanently change the database for this lottery file.",
      "",
      "Generally this is preferable, but if you wish to return",
      "and examine individual ticket selections in the print",
      "tickets mode, you won't want to save the entry you just",
      "made. Saving this entry will change the database, and",
      "it will also change the ticket printout.",
  };
  for (int row = 1; row <= 8; ++row) kit.PrintAt(win::ScanDialog, 1, row, 0x2F, kText[row - 1]);
  ShowPointer(app);
  // Esc keeps the entry out, as "Do Not Save Entry" does.
  const int answer =
      TwoButtonChoice(kit, win::ScanDialog, 13, 29, 10, 2, "Save Entry", "Do Not Save Entry", 0x47, 0x47, 1, 2);
  kit.MouseHide();
  kit.CloseWindow(win::ScanDialog, save);
  return answer == 1;
}

// Merges the history file into the table, then writes it back and posts the
// drawing as one change of both files. A history file that cannot be read
// is left as it is.
void SaveEntry(NumbixApp& app) {
  NumbixState& st = app.state;
  std::string historyFault;
  int saveError = 0;
  {
    WaitBox wait(app.kit(), "PLEASE WAIT WHILE I SAVE THE SYNAPTOR", "AND LOTTERY DATA HISTORY FILES..........");
    // The file is looked for as it is read and written: without regard to
    // case, so a history spelled pick5.his is merged, never written over.
    const std::string path = HistoryFileName(st.dataDrive, st.lottery.fileName);
    HistoryResult merged;
    if (app.services.dos.FileProbe(path) != 0) merged = ScanHistoryIO(st, 0);
    if (!merged.ok()) historyFault = merged.message + " It was left unchanged.";
    saveError = PostDrawing(st, merged.ok());
  }
  if (!historyFault.empty()) kit::ShowFaultBox(app.kit(), " SYNAPTOR HISTORY NOT SAVED ", historyFault);
  if (saveError != 0)
    kit::ShowFaultBox(app.kit(), " DRAWING NOT SAVED ",
                      "The lottery file and the scan history could not be written; both are as they were:",
                      dos::FileErrorText(saveError));
}

// Shows the stored history row by row, with each row's ranking set up as
// the scan does it.
void ReviewHistory(NumbixApp& app, StatusLine& status) {
  NumbixState& st = app.state;
  kit::WindowKit& kit = app.kit();
  const int ticketSize = st.lottery.ticketSize;
  std::vector<std::int16_t> values;
  const HistoryResult read =
      ReadHistoryValues(HistoryFileName(st.dataDrive, st.lottery.fileName), ticketSize, values);
  if (!read.ok()) {
    kit::ShowFaultBox(app.kit(), " SYNAPTOR HISTORY ", read.message);
    return;
  }
  kit.SetTitleText(win::MainWindow, 0x8F, "SYNAPTOR WINNING TICKET MEMORY SCAN");
  size_t next = 0;
  for (int row = 1; row <= ScanRows; ++row)
    for (int wheel = 1; wheel <= WheelIndexes; ++wheel) {
      ApplyScanCombination(st, row, wheel);
      status.Show("SCANNING - " + ScanTitle(row, st.analysis.wheelSize));
      for (int hits = 3; hits <= ticketSize; ++hits) {
        st.scanTable.at(row, wheel, hits) = values[next++];
        ShowScanCell(app, row, wheel, hits, 0x8F, true);
      }
      kit.Refresh();
    }
  status.Show("PRESS ANY KEY TO CONTINUE");
  kit.WaitKey();
  ShowScanTable(app, ScanTablePrint::AskFirst);
}

void Scan(NumbixApp& app, StatusLine& status);

// The scan between the drawing entry and the automatic choice, with its
// status line open for the whole run.
void ScanWithStatus(NumbixApp& app) {
  StatusLine status(app.kit());
  Scan(app, status);
  status.Close();
}

void Scan(NumbixApp& app, StatusLine& status) {
  NumbixState& st = app.state;
  kit::WindowKit& kit = app.kit();
  const auto tableAttr = static_cast<std::uint8_t>(app.monochrome() ? 0x07 : 0x8F);

  std::string shownName = FittedLotteryName(st.lottery.fileName, 30);
  if (shownName.size() < 13) shownName.resize(13, ' ');
  app.OpenFramedWindow(1, 1, 80, 25, 4, 0x71, "SYNAPTOR - WINNING TICKET SCAN MODE - " + shownName, tableAttr);
  DrawScanTable(app, tableAttr);

  const bool printing = AskScanQuestion(app, win::ScanDialog, "Print Winning Tickets");
  if (printing) {
    if (int error = WriteTicketWorkFiles(st.dataDrive, ScanResult{}); error != 0)
      kit::ShowFaultBox(app.kit(), " TICKET FILES ", "The ticket work files could not be written:", std::strerror(error));
  }

  status.Open();
  // The status line and the cells a combination fills reach the terminal
  // together, in one refresh once its tickets are counted: a refresh per
  // winning ticket sent up to 200 small updates for each combination.
  ScanCallbacks callbacks;
  callbacks.onCombination = [&](int, int, const std::string& title) { status.Write("SCANNING - " + title); };
  callbacks.onCell = [&](int row, int wheel, int hits, int) { ShowScanCell(app, row, wheel, hits, tableAttr, false); };
  callbacks.onCombinationDone = [&](int, int) { kit.Refresh(); };
  const ScanResult result = RunScan(st, printing, callbacks);
  if (!result.error.empty()) {
    // Without tickets there is nothing to count: nothing is printed or saved.
    kit::ShowFaultBox(app.kit(), " SCAN STOPPED ", result.error);
    return;
  }

  if (printing) {
    if (int error = WriteTicketWorkFiles(st.dataDrive, result); error != 0)
      kit::ShowFaultBox(app.kit(), " TICKET FILES ", "The ticket work files could not be written:", std::strerror(error));
    const std::string job = WinningTicketsPrintout(result);
    if (!job.empty()) {
      WaitBox wait(kit, "PLEASE WAIT ............................", "PRINTING WINNING TICKETS TO THE PRINTER.");
      SendToPrinter(app, "Winning tickets", job);
    }
  }

  ShowScanTable(app, ScanTablePrint::AskFirst);
  if (!AskSave(app)) return;
  SaveEntry(app);
  if (AskScanQuestion(app, win::ScanDialog, "Do You Want to Review History")) ReviewHistory(app, status);
}

AutoSelectResult ChooseStrategy(NumbixApp& app) {
  const AutoSelectResult chosen = AutoSelectStrategy(app.state);
  if (!chosen.message.empty()) kit::ShowFaultBox(app.kit(), " SYNAPTOR HISTORY ", chosen.message);
  return chosen;
}

}  // namespace

void WinningTicketScan(NumbixApp& app) {
  NumbixState& st = app.state;
  st.scanTable.Clear();
  if (st.lottery.fileName == NoneMarker) {
    PlayHelpClip(app, "file");
    int cancelled = 1;
    SelectLotteryFile(app, cancelled);
    if (cancelled == 1 || st.lottery.fileName == NoneMarker) return;
  }

  int cancelled = 0;
  EnterDrawing(app, DrawingEntry::NewDrawing, 0, cancelled);
  if (cancelled == 1) {
    ChooseStrategy(app);
    return;
  }

  // The scan walks every wheel size and leaves the last one in place. When
  // the automatic choice then finds nothing to choose, the wheel chosen
  // before is put back, so the wheel shown is always the one wheeled.
  const std::int16_t wheelBefore = st.analysis.wheelSize;
  const std::string wheelTextBefore = st.analysis.wheelSizeText;
  ScanWithStatus(app);
  if (ChooseStrategy(app).chosenRow == 0) {
    st.analysis.wheelSize = wheelBefore;
    st.analysis.wheelSizeText = wheelTextBefore;
  }
  if (app.kit().WindowOpen(win::MainWindow)) app.kit().CloseWindow(win::MainWindow, app.mainSave);
}

}  // namespace lottery

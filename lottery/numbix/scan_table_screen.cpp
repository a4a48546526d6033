/*
 * Lays out the table of winning-ticket counts for the screen and starts its printing. The frame is
 * drawn first as whole lines, and single counts are then written into it at computed positions, so
 * the position formulas and the line builder must change together. Both take the ticket size from
 * the application state, which decides how many columns there are and how far the table is
 * indented. The history command loads its counts into the shared scan table before printing them.
 */
#include "lottery/numbix/scan_table_screen.h"

#include <algorithm>

#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/screens/two_button_prompt.h"
#include "lottery/numbix/commands.h"
#include "lottery/analysis/scan_engine.h"
#include "lottery/analysis/scan_history.h"
#include "lottery/numbix/screen_helpers.h"
#include "lottery/numbix/numbix_windows.h"
#include "lottery/numbix/printouts.h"

namespace lottery {
namespace {

namespace win = numbix_windows;

const std::string V = "\xB3";

// The last winning count with a column: 5 at least, the ticket size at most 7.
int LastColumn(int ticketSize) { return std::clamp(ticketSize, 5, MaxTicketSize); }
int ColumnWidth(int hits) { return hits <= 4 ? 15 : 11; }

std::string Rule(const char* left, const char* junction, const char* right, int lastHit) {
  std::string line = left + std::string(8, '\xC4');
  for (int hits = 3; hits <= lastHit; ++hits) line += junction + std::string(static_cast<size_t>(ColumnWidth(hits)), '\xC4');
  return line + right;
}

// A row of the label column and one text per winning-count column.
std::string Row(const std::string& label, const std::string& wide, const std::string& narrow, int lastHit) {
  // The label must be 8 characters long, or the vertical rules miss the junctions drawn by Rule.
  std::string line = V + label;
  for (int hits = 3; hits <= lastHit; ++hits) line += V + (hits <= 4 ? wide : narrow);
  return line + V;
}

}  // namespace

// Centres the table: its lines are 54, 66 or 78 characters wide for ticket sizes 5, 6 and 7, so
// with these offsets the middle is at column 39 each time.
int ScanTableOffset(int ticketSize) { return ticketSize <= 5 ? 12 : ticketSize == 6 ? 6 : 0; }

// Five heading lines and a separator take window rows 0 to 5, so strategy row 1 is at 6, and each
// later row is two further down because of its separator.
int ScanCellRow(int row) { return 2 * row + 4; }

int ScanCellColumn(int ticketSize, int wheel, int hits) {
  const int offset = ScanTableOffset(ticketSize);
  // The first cell follows the left rule, the 8-character label and another rule, hence 10. A wide
  // column with its rule takes 16, so the narrow ones start at 10 + 2 * 16 = 42. Ticket size 6,
  // wheel 3 and 5 hits give 6 + 42 + 0 + 6 = 54.
  if (hits <= 4) return offset + 10 + 16 * (hits - 3) + 4 * (wheel - 1);
  return offset + 42 + 12 * (hits - 5) + 3 * (wheel - 1);
}

std::string ScanCellText(int count, int hits) {
  const std::size_t width = hits <= 4 ? 3 : 2;
  std::string digits = std::to_string(count);
  // Unlike the printout, a long count may not widen its cell here, since it would overwrite the
  // neighbouring cell or rule: 1234 with 3 hits shows as "123".
  if (digits.size() > width) return digits.substr(0, width);
  return std::string(width - digits.size(), ' ') + digits;
}

std::vector<std::string> ScanTableScreenLines(int ticketSize) {
  const int lastHit = LastColumn(ticketSize);
  std::vector<std::string> lines;
  std::string titles = std::string(9, ' ') + V + " 3 WINNING #'S " + V + " 4 WINNING #'S " + V;
  for (int hits = 5; hits <= lastHit; ++hits) titles += std::to_string(hits) + " WINNING #" + V;
  lines.push_back(titles);
  lines.push_back(Rule("\xDA", "\xC5", "\xB4", lastHit));
  lines.push_back(Row("WHL.SIZE", " 12  14  16  18", "12 14 16 18", lastHit));
  const std::string separator = Rule("\xC3", "\xC5", "\xB4", lastHit);
  // Byte 0x19 is a down arrow in code page 437; each one stands over the last digit of a wheel's
  // counts.
  lines.push_back(separator);
  lines.push_back(Row("STRATEGY", "  \x19   \x19   \x19   \x19", " \x19  \x19  \x19  \x19", lastHit));
  for (int row = 1; row <= ScanRows; ++row) {
    // The separator goes before each row, so the bottom rule follows the last row directly.
    lines.push_back(separator);
    lines.push_back(Row(ScanRowLabel(row), std::string(15, ' '), std::string(11, ' '), lastHit));
  }
  lines.push_back(Rule("\xC0", "\xC1", "\xD9", lastHit));
  return lines;
}

void DrawScanTable(NumbixApp& app, std::uint8_t attr) {
  const int ticketSize = app.state.lottery.ticketSize;
  const auto lines = ScanTableScreenLines(ticketSize);
  for (size_t row = 0; row < lines.size(); ++row)
    app.kit().PrintAt(win::MainWindow, ScanTableOffset(ticketSize), static_cast<int>(row), attr, lines[row]);
}

void ShowScanCell(NumbixApp& app, int row, int wheel, int hits, std::uint8_t attr, bool blankZero) {
  const int ticketSize = app.state.lottery.ticketSize;
  const int count = app.state.scanTable.at(row, wheel, hits);
  std::string text = ScanCellText(count, hits);
  // Blanks of the full cell width are still printed, so they wipe out a count shown there earlier.
  if (blankZero && count == 0) text.assign(text.size(), ' ');
  app.kit().PrintAt(win::MainWindow, ScanCellColumn(ticketSize, wheel, hits), ScanCellRow(row), attr, text);
}

bool AskScanQuestion(NumbixApp& app, kit::WindowNumber window, const std::string& title) {
  kit::WindowKit& kit = app.kit();
  kit::SaveBuffer save;
  kit.OpenWindow(22, 10, 59, 14, 0x34, 0x1E, title, save, window);
  kit.ShowWindow(window);
  ShowPointer(app);
  const int answer = TwoButtonChoice(kit, window, 9, 20, 0, 1, " Yes ", " No ", 0x17, 0x17, 2, 2);  // Esc: No
  kit.MouseHide();
  kit.CloseWindow(window, save);
  // Only the first button counts as yes; every other answer is a no.
  return answer == 1;
}

void ShowScanTable(NumbixApp& app, ScanTablePrint print) {
  if (print == ScanTablePrint::AskFirst && !AskScanQuestion(app, win::PrintQuestion, "Do You Want to Print the Screen")) return;
  SendToPrinter(app, "Synaptor history", ScanTablePrintout(app.state.scanTable, app.state.lottery.ticketSize));
}

void PrintScanHistory(NumbixApp& app) {
  NumbixState& st = app.state;
  const std::string path = HistoryFileName(st.dataDrive, st.lottery.fileName);
  // Looked for without regard to case, as the file is read.
  if (app.services.dos.FileProbe(path) == 0) {
    kit::ShowFaultBox(app.kit(), " SYNAPTOR HISTORY ",
                      "There is no Synaptor history for " + TrimmedName(st.lottery.fileName) + " yet.",
                      "Save a scanned drawing (TICKET > ENTER DRAWING) to start one.");
    return;
  }
  // A full copy, needed because the load below works directly on the shared table.
  const ScanTable before = st.scanTable;
  // Emptied first so that counts already in memory are not printed along with the stored history.
  st.scanTable.Clear();
  const HistoryResult merged = ScanHistoryIO(st, 0);
  if (!merged.ok()) {
    // A history that cannot be read is not printed; the table stays as it was.
    st.scanTable = before;
    kit::ShowFaultBox(app.kit(), " SYNAPTOR HISTORY NOT PRINTED ", merged.message, path);
    return;
  }
  // After a successful load the copy is not put back, so the shared table goes on holding the
  // history.
  ShowScanTable(app, ScanTablePrint::WithoutAsking);
}

}  // namespace lottery

#pragma once
// The winning-ticket table on the screen and on the printer, and the
// PRINT > SYNAPTOR HISTORY command (declared in commands.h).
#include <cstdint>
#include <string>
#include <vector>

#include "lottery/numbix/numbix_app.h"

namespace lottery {

// Window rows 0..19 of the empty table for a ticket size (5, 6 or 7), each
// line starting at the table's column offset (12, 6 or 0).
std::vector<std::string> ScanTableScreenLines(int ticketSize);
int ScanTableOffset(int ticketSize);

// Where the table shows the count of strategy row `row`, wheel `wheel` (1
// to 4) and `hits` winning numbers: window row and column; and the count's
// text in its 3 (3 and 4 hits) or 2 character width, cut to its leading
// digits when longer.
int ScanCellRow(int row);
int ScanCellColumn(int ticketSize, int wheel, int hits);
std::string ScanCellText(int count, int hits);

// Draws the empty table into MainWindow.
void DrawScanTable(NumbixApp& app, std::uint8_t attr);
// Writes one cell of the table; `blankZero` shows a count of 0 as blanks.
void ShowScanCell(NumbixApp& app, int row, int wheel, int hits, std::uint8_t attr, bool blankZero);

// A question of the winning-ticket scan ("Print Winning Tickets"), shown as
// the title of a small box over " Yes " and " No ": Y, N or a button
// answers, " No " is the first choice offered. (Questions with a message of
// their own use kit::AskYesNo.)
bool AskScanQuestion(NumbixApp& app, kit::WindowNumber window, const std::string& title);

// Prints the table (the printout ends with a form feed); with
// `ScanTablePrint::AskFirst` only after "Do You Want to Print the Screen" is
// answered yes.
enum class ScanTablePrint { AskFirst, WithoutAsking };
void ShowScanTable(NumbixApp& app, ScanTablePrint print);

}  // namespace lottery

#pragma once
// The analyser's printer texts, as the code page 437 bytes the printer gets
// (CR LF line ends, form feeds): the drawing history, the popularity
// report, the marked tickets, the winning tickets of a scan and the scan
// history table. The scan's lines come from the logic layer, the tickets'
// from ticket_texts.h.
#include <string>
#include <vector>

#include "kits/dos/date_time.h"
#include "lottery/analysis/scan_engine.h"
#include "lottery/numbix/numbix_state.h"
#include "lottery/numbix/ticket_texts.h"

namespace lottery {

// A page break: the form feed and a line end.
inline constexpr const char* PageBreak = "\f\r\n";

// The stored drawings newest first under the heading line; a page break
// after the 55th drawing and at the end.
std::string HistoryPrintout(const LotteryData& data, const dos::DateTime& now);

// The shortest decimal text of a double with a leading blank when it is not
// negative: 3.0 -> " 3", 0.5 -> " 0.5".
std::string ScoreText(double score);

// One 12-character line per ranking position 1..highestNumber: the number
// in 4 characters, the score in 8 (cut). kind 1 = power ball, 2 = regular.
std::vector<std::string> PopularityLines(const NumbixState& state, int kind);
std::string PopularityPrintout(const std::vector<std::string>& lines);

// The winning tickets of a scan: per number of hits with winners the
// heading "Tickets with  N  Winning Numbers" and the lines.
std::string WinningTicketsPrintout(const ScanResult& result);

// The scan history table (box characters), followed by a form feed.
std::string ScanTablePrintout(const ScanTable& table, int ticketSize);

// The printout of the marked list entries (from 1, in list order): each
// ticket's numbers once; a marked repeat of a ticket printed above is
// printed as "same as #n", one whose first was not marked with its numbers.
std::string TicketsPrintout(const TicketList& list, const std::vector<int>& marked, const dos::DateTime& now);

}  // namespace lottery

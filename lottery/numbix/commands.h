#pragma once
// The analyser's menu commands. Each draws its own windows over the main
// screen, runs its own input loop and returns; the main screen is then built
// afresh.
#include "lottery/numbix/numbix_app.h"

namespace lottery {

// FILES > LOAD and every screen that needs a file first. `cancelled` is set to
// 1 by the caller; it comes back 0 when a file was chosen (and loading tried).
void SelectLotteryFile(NumbixApp& app, int& cancelled);
// FILES > EDIT, from the given line (0 on the first call).
void EditHistory(NumbixApp& app, int& firstLine);
// TICKET > ENTER DRAWING.
void WinningTicketScan(NumbixApp& app);
// TICKET > PRINT TICKETS.
void PrintTickets(NumbixApp& app);
// PRINT > DRAWING HISTORY.
void PrintHistory(NumbixApp& app);
// PRINT > NUMBER POPULARITY.
void PopularityReport(NumbixApp& app);
// PRINT > SYNAPTOR HISTORY: prints the scan history, or says there is none yet.
void PrintScanHistory(NumbixApp& app);
// STRATEGY > WHEEL SIZE; `cancel` becomes 1 on Esc.
void WheelSizeScreen(NumbixApp& app, int& cancel);
// STRATEGY > SELECTION STRATEGY; `cancel` is 1 on entry and on Esc.
void StrategyScreen(NumbixApp& app, int& cancel);
// The ranking the strategy name stands for, recomputed (after a bias or wheel
// size change). "Pick Your Own" and "None" leave the ranking alone.
void RecomputeRanking(NumbixApp& app);

}  // namespace lottery

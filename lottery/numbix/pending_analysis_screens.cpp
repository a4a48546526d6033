// Analysis screens not built yet: each returns to the main screen at once.
#include "lottery/numbix/commands.h"

namespace lottery {

void PrintTickets(NumbixApp&) {}
void PrintHistory(NumbixApp&) {}
void PopularityReport(NumbixApp&) {}
void WheelSizeScreen(NumbixApp&, int& cancel) { cancel = 1; }
void StrategyScreen(NumbixApp&, int& cancel) { cancel = 1; }

}  // namespace lottery

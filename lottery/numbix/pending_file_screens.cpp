// File screens not built yet: each returns to the main screen at once.
#include "lottery/numbix/commands.h"

namespace lottery {

void SelectLotteryFile(NumbixApp&, int&) {}

}  // namespace lottery

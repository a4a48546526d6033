// Drawing and scan screens not built yet: each returns to the main screen at once.
#include "lottery/numbix/commands.h"

namespace lottery {

void EditHistory(NumbixApp&, int&) {}

}  // namespace lottery

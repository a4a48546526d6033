#pragma once
// Strategy E: the user types the numbers (and, with a power ball, the power
// ball candidates) that go in front of the ranking.
#include "lottery/numbix/numbix_app.h"

namespace lottery {

void PickYourOwn(NumbixApp& app);

}  // namespace lottery

// PRESETS: the stock programs' defaults, started by the tracker's (M)odify Defaults.
#include "stock/presets/presets_app.h"
#include "stock/screens/outside_main.h"

int main() { return stock::RunOutsideMain("PRESETS", stock::RunPresets); }

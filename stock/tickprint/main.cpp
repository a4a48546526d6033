// tickprint: the trading sheet, started by the tracker's (P)rint Trading Sheet.
#include "stock/screens/outside_main.h"
#include "stock/tickprint/tickprint_app.h"

int main() { return stock::RunOutsideMain("tickprint", stock::RunTickprint); }

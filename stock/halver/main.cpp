// HALVER: the stock splits, started by the tracker's (S)plit Stock.
#include "stock/halver/halver_app.h"
#include "stock/screens/outside_main.h"

int main() { return stock::RunOutsideMain("HALVER", stock::RunHalver); }

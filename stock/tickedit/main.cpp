// tickedit: the stock history editor, started by the tracker's (E)dit History.
#include "stock/screens/outside_main.h"
#include "stock/tickedit/tickedit_app.h"

int main() { return stock::RunOutsideMain("tickedit", stock::RunTickedit); }

// Stand-in until the graph screen lands: the command returns at once.
#include "stock/tickex/stock_graph.h"

namespace stock {
void StockGraph(TickexApp&) {}
}  // namespace stock

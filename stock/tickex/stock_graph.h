#pragma once
// The (G)raph a Stock command.
namespace stock {
struct TickexApp;
void StockGraph(TickexApp& app);
}  // namespace stock

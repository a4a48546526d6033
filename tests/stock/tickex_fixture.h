#pragma once
// The tracker over the test face, in a fresh empty stock database, with a
// quick way to lay stocks into the files beforehand.
#include <gtest/gtest.h>

#include <string>

#include "stock/tickex/tickex_app.h"
#include "tests/stock/stock_app_fixture.h"

namespace stock::fixtures {

struct TickexFixture : StockAppFixture {
  TickexApp app{services};

  // Adds a stock straight through the data layer (a day of high, low,
  // close, volume; lengths 12, 5, 3) and loads the list into the app.
  void Put(const std::string& name, DayEntry day, int entryMode = EntryFullPrice) {
    PutStock(name, day, entryMode);
    Load();
  }
  void Load() {
    std::string error;
    ASSERT_TRUE(app.db.LoadStockList(app.stocks, error)) << error;
  }
};

}  // namespace stock::fixtures

#pragma once
// The tracker over the test face, in a fresh empty stock database, with a
// quick way to lay stocks into the files beforehand.
#include <gtest/gtest.h>

#include <string>

#include "stock/common/stock_changes.h"
#include "stock/tickex/tickex_app.h"
#include "tests/stock/stock_fixture.h"

namespace stock::testing {

struct TickexFixture : testsupport::StockFixture {
  TickexApp app{services};

  // Adds a stock straight through the data layer (a day of high, low,
  // close, volume; lengths 12, 5, 3) and loads the list into the app.
  void Put(const std::string& name, DayEntry day, int entryMode = EntryFullPrice) {
    StockDatabase db;
    StockList list;
    std::string error;
    ASSERT_TRUE(db.LoadStockList(list, error)) << error;
    NewStock s;
    s.name = name;
    s.entryMode = entryMode;
    s.day = day;
    s.longLength = 12;
    s.shortLength = 5;
    s.chordLength = 3;
    ASSERT_EQ(AddStock(db, list, s, "03/15/92", error), AddOutcome::Added) << error;
    db.Close();
    Load();
  }
  void Load() {
    std::string error;
    ASSERT_TRUE(app.db.LoadStockList(app.stocks, error)) << error;
  }
  StockHeader Header(int record) {
    StockHeader h;
    std::string error;
    EXPECT_TRUE(app.db.ReadHeader(record, h, error)) << error;
    return h;
  }
  PriceWindow Window(int firstRecord) {
    PriceWindow w;
    std::string error;
    EXPECT_TRUE(app.db.ReadWindow(firstRecord, w, error)) << error;
    return w;
  }
  std::string Files() { return dir.Read("stock.hdr") + "|" + dir.Read("stock.idx") + "|" + dir.Read("stock.dat"); }

  // Runs `body` until the script runs dry; true when it did (the screen is
  // then left as it was at that moment).
  template <typename Body>
  bool RunsDry(Body body) {
    try {
      body();
    } catch (const kit::ScriptExhausted&) {
      return true;
    }
    return false;
  }
};

}  // namespace stock::testing

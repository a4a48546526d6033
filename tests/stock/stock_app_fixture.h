#pragma once
// What the screen tests of every stock program share: a fresh empty stock
// database over the test face, stocks laid into it beforehand, and the
// records read back from the files.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "stock/common/stock_changes.h"
#include "tests/stock/stock_fixture.h"
#include "tests/stock/stock_test_util.h"

namespace stock::fixtures {

struct StockAppFixture : testsupport::StockFixture {
  StockHeader Header(int record) {
    StockDatabase db;
    StockHeader h;
    std::string error;
    EXPECT_TRUE(db.Open(error) && db.ReadHeader(record, h, error)) << error;
    return h;
  }
  PriceWindow Window(int firstRecord) {
    StockDatabase db;
    PriceWindow w;
    std::string error;
    EXPECT_TRUE(db.Open(error) && db.ReadWindow(firstRecord, w, error)) << error;
    return w;
  }
  std::string Files() { return dir.Read("stock.hdr") + "|" + dir.Read("stock.idx") + "|" + dir.Read("stock.dat"); }

  // Where `text` first shows on the screen (column, line from 1); 0, 0
  // when it does not.
  std::pair<int, int> Where(const std::string& text) const {
    for (int line = 1; line <= 25; ++line) {
      std::size_t at = TextAt(1, line, 80).find(text);
      if (at != std::string::npos) return {static_cast<int>(at) + 1, line};
    }
    return {0, 0};
  }
  bool Shows(const std::string& text) const { return Where(text).second != 0; }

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

}  // namespace stock::fixtures

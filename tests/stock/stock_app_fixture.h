#pragma once
// What the screen tests of every stock program share: a fresh empty stock
// database over the test face, stocks laid into it beforehand, and the
// records read back from the files.
#include <gtest/gtest.h>

#include <string>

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
};

}  // namespace stock::fixtures

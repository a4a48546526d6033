#pragma once
// The pieces a stock program runs on, over the test face, in a fresh working
// directory laid out as an empty stock database.
#include <string>

#include "stock/common/stock_files.h"
#include "stock/screens/stock_services.h"
#include "tests/support/screen_fixture.h"

namespace testsupport {

struct StockFixture : ScreenFixture {
  stock::StockServices services{face.kit, dos, printer};

  StockFixture() {
    std::string error;
    stock::CreateEmptyStockDatabase(dir.Path().string(), error);
  }
};

}  // namespace testsupport

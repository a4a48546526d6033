#pragma once
// An outside program of the tracker over the test face, in a fresh empty
// stock database.
#include <string>

#include "stock/screens/outside_program.h"
#include "tests/stock/stock_app_fixture.h"

namespace stock::fixtures {

struct OutsideFixture : StockAppFixture {
  explicit OutsideFixture(const std::string& name) : app(services, {}, name) {}
  OutsideProgram app;

  // The tickex start the program ended with, as a hand-over block.
  StockHandover HandedBack() {
    StockHandover block;
    EXPECT_EQ(dos.starts.size(), 1u);
    if (dos.starts.empty()) return block;
    EXPECT_EQ(dos.starts.back().name, "tickex");
    EXPECT_TRUE(DeserializeHandover(dos.starts.back().block, block));
    return block;
  }
};

}  // namespace stock::fixtures

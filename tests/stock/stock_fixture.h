#pragma once
// The pieces a stock program runs on, over the test face, in a fresh working
// directory laid out as an empty stock database.
#include <string>

#include "kits/dos/printer.h"
#include "kits/test_face/test_face.h"
#include "stock/common/stock_files.h"
#include "stock/screens/stock_services.h"
#include "tests/support/fake_dos.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

struct StockFixture {
  TempDir dir;
  kit::TestFace face;
  FakeDos dos;
  ::dos::MemoryPrinter printer;
  stock::StockServices services{face.kit, dos, printer};

  StockFixture() {
    std::string error;
    stock::CreateEmptyStockDatabase(dir.Path().string(), error);
  }
  kit::ScriptedInput& input() { return face.input; }
  std::string TextAt(int column, int line, int length) const { return face.TextAt(column, line, length); }
  std::uint8_t AttrAt(int column, int line) const { return face.AttrAt(column, line); }
  std::string Dump() const { return face.Dump(); }
};

}  // namespace testsupport

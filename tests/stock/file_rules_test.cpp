// The stock files under the file layer's rules: a pipe in place of a file
// is refused at once with a clear word, and every writer keeps the mode of
// the file it replaces and writes through a symlink to its target.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "stock/common/portfolio.h"
#include "tests/stock/stock_test_util.h"
#include "tests/support/file_rules.h"
#include "tests/support/temp_dir.h"

namespace stock {
namespace {

namespace fs = std::filesystem;

TEST(StockFileRules, APipeInPlaceOfAFileIsRefusedNotWaitedOn) {
  for (const char* name : {"stock.idx", "stock.hdr", "stock.dat", "folio.dat"}) {
    SCOPED_TRACE(name);
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(CreateEmptyStockDatabase(".", error)) << error;
    fs::remove(name);
    ASSERT_EQ(::mkfifo(name, 0644), 0);
    StockDatabase db;
    StockList list;
    std::vector<Holding> holdings;
    const bool read = std::string(name) == "folio.dat" ? ReadPortfolio(holdings, error) : db.LoadStockList(list, error);
    EXPECT_FALSE(read);
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
}

TEST(StockFileRules, WritersKeepTheModeAndWriteThroughSymlinks) {
  struct Case {
    const char* file;
    std::function<void()> write;
  } cases[] = {
      {"folio.dat",
       [] {
         Holding h;
         h.stockName = "ACME";
         h.purchaseDate = "01/15/92";
         h.shares = 10;
         std::string error;
         ASSERT_TRUE(SavePortfolio({h}, error)) << error;
       }},
      {"stock.idx", [] { fixtures::PutStock("ACME", DayEntry{11, 9, 10, 500}); }},
      {"stock.dat", [] { fixtures::PutStock("ACME", DayEntry{11, 9, 10, 500}); }},
  };
  for (const Case& c : cases) {
    testsupport::ExpectWriterKeepsModeAndLinks(c.file, [](testsupport::TempDir&) {
      std::string error;
      ASSERT_TRUE(CreateEmptyStockDatabase(".", error)) << error;
    }, c.write);
  }
}

}  // namespace
}  // namespace stock

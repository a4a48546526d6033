// The stock files under the file layer's rules: a pipe in place of a file
// is refused at once with a clear word, and every writer keeps the mode of
// the file it replaces and writes through a symlink to its target.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "stock/common/portfolio.h"
#include "tests/stock/stock_test_util.h"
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
    SCOPED_TRACE(c.file);
    for (const bool linked : {false, true}) {
      testsupport::TempDir dir;
      std::string error;
      ASSERT_TRUE(CreateEmptyStockDatabase(".", error)) << error;
      const std::string target = linked ? "real/" + std::string(c.file) : c.file;
      if (linked) {
        fs::create_directory("real");
        fs::rename(c.file, target);
        fs::create_symlink(target, c.file);
      }
      ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
      const std::string before = dir.Read(target);
      c.write();
      EXPECT_EQ(fs::is_symlink(c.file), linked);
      EXPECT_TRUE(dir.Read(target) != before) << "the change reached the file itself";
      EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
  }
}

}  // namespace
}  // namespace stock

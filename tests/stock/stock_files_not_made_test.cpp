// Opening the stock files never makes one: a missing file, or a link in its
// place that leads nowhere, is said and nothing is left behind. Only mkdata
// and the tracker's start on an empty folder lay a database out, and say so.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "stock/quotefeed/quotefeed_app.h"
#include "tests/stock/tickex_fixture.h"
#include "tests/support/temp_dir.h"

namespace stock::fixtures {
namespace {
namespace fs = std::filesystem;

TEST(StockFilesNotMade, OpeningAFolderWithAFileMissingOrLinkedNowhereMakesNothing) {
  struct Case {
    const char* what;
    const char* missing;  // removed from a laid-out folder
    bool linked;          // a link to elsewhere/NAME stands in its place
  } cases[] = {{"no stock.dat", "stock.dat", false},
               {"no stock.hdr", "stock.hdr", false},
               {"stock.dat a dangling link", "stock.dat", true},
               {"stock.hdr a dangling link", "stock.hdr", true}};
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(CreateEmptyStockDatabase("stock", error)) << error;
    fs::create_directory("elsewhere");
    fs::remove(fs::path("stock") / c.missing);
    if (c.linked) fs::create_symlink(std::string("../elsewhere/") + c.missing, fs::path("stock") / c.missing);
    const auto before = testsupport::FileNames("stock");
    StockDatabase db("stock");
    StockList list;
    EXPECT_FALSE(db.LoadStockList(list, error)) << c.what;
    EXPECT_NE(error.find(std::string(c.missing) + " cannot be opened"), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(testsupport::FileNames("stock"), before) << c.what;
    EXPECT_TRUE(fs::is_empty("elsewhere")) << c.what << ": a file was made at the link's target";
  }
}

// The tracker lays an empty database out in a folder holding nothing and
// says so; a folder holding anything else is refused as before, with no file
// of the database made in it.
TEST(StockFilesNotMade, TheTrackerLaysOutAnEmptyFolderOnlyAndSaysSo) {
  {
    TickexFixture f;
    for (const std::string& name : testsupport::FileNames(".")) fs::remove(name);
    ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
    EXPECT_TRUE(f.Shows(" NEW STOCK FILES ")) << f.Dump();
    EXPECT_TRUE(f.Shows("stock.idx, stock.hdr, stock.dat, folio.dat.")) << f.Dump();
    EXPECT_EQ(f.dir.Read("stock.dat").size(), 5000u * 34);
    ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
    EXPECT_FALSE(f.Shows(" NEW STOCK FILES ")) << "said once\n" << f.Dump();
  }
  TickexFixture g;
  for (const std::string& name : testsupport::FileNames(".")) fs::remove(name);
  g.dir.Write("notes.txt", "not a stock folder");
  ASSERT_TRUE(g.RunsDry([&] { TrackerMenu(g.app); }));
  EXPECT_TRUE(g.Shows("The stock files cannot be read:")) << g.Dump();
  EXPECT_EQ(testsupport::FileNames("."), std::vector<std::string>{"notes.txt"});
}

// The command form on a data folder whose stock/ holds no database leaves it
// as it was: no empty stock file, no lock file.
TEST(StockFilesNotMade, AnImportIntoAFolderWithoutStockFilesLeavesItAsItWas) {
  testsupport::TempDir dir;
  fs::create_directory("stock");
  dir.Write("p.csv", "Date,High,Low,Close,Volume\n1992-03-16,12,11,11.5,100\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunQuotefeedCommand({".", "ACME", "p.csv"}, out, err, CalendarDate{2026, 12, 31}), 1);
  EXPECT_NE(err.str().find("the stock files cannot be read"), std::string::npos) << err.str();
  EXPECT_TRUE(fs::is_empty("stock")) << testsupport::FileNames("stock").size() << " files left";
}

}  // namespace
}  // namespace stock::fixtures

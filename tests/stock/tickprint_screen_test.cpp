// tickprint through its screen: the sheet printed and the charts saved
// beside it as the graph draws them, what the screen says about both, Cancel,
// a printer that refuses the job (the sheet kept as a file), pictures that
// cannot be written, and a portfolio that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>

#include "kits/codepage/cp437.h"
#include "stock/tickprint/tickprint_app.h"
#include "tests/stock/outside_fixture.h"
#include "tests/support/png_reader.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

// The sheet's files are named after the fixed clock (12/20/2026 09:05:07).
constexpr const char* kStem = "printouts/20261220-090507-trading-sheet-03-16-92";

// The two stocks differ on purpose: ACME is held in the portfolio, while BETA CO has no purchase
// and a space in its name. PutStock takes high, low, close and volume, and none of the tests pass
// it a date.
struct TickprintFixture : OutsideFixture {
  TickprintFixture() : OutsideFixture("tickprint") {
    PutStock("ACME", {12, 10, 11.5f, 5000});
    PutStock("BETA CO", {30, 29, 29.5f, 800});
    // The first line counts the purchases that follow. The one record gives 40 shares, a
    // commission of 20, a gross price of 900 and a last price of 11.5.
    dir.Write("folio.dat", "1\r\n\"ACME\",\"01/15/92\",40,20,900,11.5,0\r\n");
    app.handover.tradingDate = "03/16/92";
    printer.folder = "printouts";
  }
};

TEST(Tickprint, TheSheetIsPrintedAndEachChartSavedBesideIt) {
  TickprintFixture f;
  f.input().Key('p');
  // The script holds only the p, so the keys run out on the result screen, and that screen is what
  // the Shows calls below read.
  ASSERT_TRUE(f.RunsDry([&] { RunOutsideProgram(f.app, RunTickprint); }));
  EXPECT_TRUE(f.Shows("TRADING SHEET PRINTED")) << f.Dump();
  EXPECT_TRUE(f.Shows("The trading sheet for 03/16/92 went to memory.")) << f.Dump();
  EXPECT_TRUE(f.Shows("The charts of the 2 stocks are beside it, in printouts/:")) << f.Dump();
  EXPECT_TRUE(f.Shows("20261220-090507-trading-sheet-03-16-92-BETACO.png")) << f.Dump();

  ASSERT_EQ(f.printer.jobs.size(), 1u);
  EXPECT_EQ(f.printer.titles[0], "trading sheet 03/16/92");
  const std::string sheet = codepage::Cp437TextToUtf8(f.printer.jobs[0]);
  EXPECT_NE(sheet.find("THE MARKETEER TRADING SHEET FOR 03/16/92"), std::string::npos) << sheet;
  // The star marks a newest day, 03/15/92, that is not the trading date 03/16/92. The change
  // column is blank.
  EXPECT_NE(sheet.find("│BETA CO   │03/15/92*│    30.00│    29.00│    29.50│         │       800│      │"),
            std::string::npos)
      << sheet;
  // Paid per share is (900 - 20) / 40 = 22.00, the value is 40 x 11.50 = 460.00, and 460 - 900
  // gives the loss of 440.00.
  EXPECT_NE(sheet.find("│ACME      │01/15/92│        40│     22.00│    11.50│     460.00│    -440.00│"),
            std::string::npos)
      << sheet;

  // Each picture is the chart the graph draws: the stock's days, the
  // purchase line of its holdings, the palette's index colours.
  for (const char* name : {"ACME", "BETA CO"}) {
    // The expected chart is drawn afresh from the stock files, so the picture is checked against
    // the data and not against anything the program kept.
    StockDatabase db;
    StockList list;
    std::string error;
    ASSERT_TRUE(db.LoadStockList(list, error)) << error;
    // Slots count from 1 here. With only two stocks in the fixture, a name that is not in slot 1
    // must be in slot 2, whichever order the list has.
    int slot = list.slots[1].name == name ? 1 : 2;
    StockHeader header;
    PriceWindow days;
    // The header must be read before the window, because its firstRecord says where the days
    // begin.
    ASSERT_TRUE(db.ReadHeader(list.slots[static_cast<std::size_t>(slot)].headerRecord, header, error));
    ASSERT_TRUE(db.ReadWindow(header.firstRecord, days, error));
    std::vector<PurchasePrice> purchases;
    ASSERT_TRUE(ReadPurchasePrices(purchases, error)) << error;
    gfx::Framebuffer chart;
    DrawStockChart(chart, header.name, days, purchases, ChartColoursOf(f.app.handover));
    testsupport::DecodedPng png;
    const std::string path = std::string(kStem) + "-" + ChartNamePart(name) + ".png";
    ASSERT_TRUE(testsupport::ReadPng(path, png)) << path;
    EXPECT_TRUE(png.Shows(chart)) << path;
  }

  // A second run in a fresh folder adds the Enter that leaves the result screen, to check that the
  // program returns normally with the trading date unchanged.
  TickprintFixture g;
  g.input().Key('p').Key(keys::Enter);
  EXPECT_EQ(RunOutsideProgram(g.app, RunTickprint), OutsideExit::HandedBack);
  EXPECT_EQ(g.input().Remaining(), 0u);
  EXPECT_EQ(g.HandedBack().tradingDate, "03/16/92");
}

// A dangling link planted in printouts/ under a chart's name is never
// written through: that chart takes the next free name.
TEST(Tickprint, AChartIsNeverWrittenThroughALinkPlantedUnderItsName) {
  TickprintFixture f;
  std::filesystem::create_directory("printouts");
  const std::string planted = std::string(kStem) + "-ACME.png";
  std::filesystem::create_directory("elsewhere");
  std::filesystem::create_symlink("../elsewhere/outside.png", planted);
  f.input().Key('p');
  ASSERT_TRUE(f.RunsDry([&] { RunOutsideProgram(f.app, RunTickprint); }));
  EXPECT_TRUE(f.Shows("The charts of the 2 stocks are beside it")) << f.Dump();
  EXPECT_FALSE(f.dir.Exists("elsewhere/outside.png"));
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
  testsupport::DecodedPng png;
  EXPECT_TRUE(testsupport::ReadPng(std::string(kStem) + "-ACME-2.png", png));
}

TEST(Tickprint, CancelOrEscPrintsNothingAndSavesNoPicture) {
  // Writing int{'c'} gives the list one element type, which the loop needs to deduce it.
  for (int key : {int{'c'}, keys::Esc}) {
    TickprintFixture f;
    f.input().Key(key);
    EXPECT_EQ(RunOutsideProgram(f.app, RunTickprint), OutsideExit::HandedBack);
    EXPECT_EQ(f.input().Remaining(), 0u);
    EXPECT_TRUE(f.printer.jobs.empty());
    // The printouts folder itself must not appear, so nothing may create it before the user
    // confirms.
    EXPECT_FALSE(f.dir.Exists("printouts"));
  }
}

// The suite's own printer with a print queue whose lp takes nothing: the
// printer keeps the job as a printout file, and the pictures go beside it.
TEST(Tickprint, ASheetThePrintQueueRefusesIsKeptAsAFileAndSaidSo) {
  TickprintFixture f;
  f.dir.Write("printer.conf", "queue office\n");
  f.dir.Write("bin/lp", "#!/bin/sh\nexit 1\n");
  // Without the execute bit the search along PATH would pass over this lp and could find a real
  // one.
  std::filesystem::permissions(f.dir.Path() / "bin/lp", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", ((f.dir.Path() / "bin").string() + ":" + path).c_str(), 1);
  dos::SpoolPrinter spool(f.dir.Path().string());
  OutsideProgram app({f.face.kit, f.dos, spool}, f.app.handover, "tickprint");
  f.input().Key('p');
  // The outcome is only stored here. A failing ASSERT leaves the test at once, so PATH has to be
  // restored before it is checked, or later tests would run with the altered one.
  const bool dry = f.RunsDry([&] { RunOutsideProgram(app, RunTickprint); });
  ::setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(dry);
  EXPECT_TRUE(f.Shows("The trading sheet for 03/16/92 was not printed:")) << f.Dump();
  EXPECT_TRUE(f.Shows("The print queue office refused the job.")) << f.Dump();
  EXPECT_FALSE(f.Shows("Not printed")) << "said once, in the line above";
  EXPECT_EQ(f.face.display.beeps, 1);
  std::string kept;
  // The name of the kept file is looked up by its extension rather than assumed, since the screen
  // must show whatever name was chosen.
  for (const auto& entry : std::filesystem::directory_iterator(f.dir.Path() / "printouts"))
    if (entry.path().extension() == ".txt") kept = "printouts/" + entry.path().filename().string();
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(f.Shows("The job is kept as")) << f.Dump();
  EXPECT_TRUE(f.Shows(kept)) << kept << "\n" << f.Dump();
  EXPECT_NE(f.dir.Read(kept).find("THE MARKETEER TRADING SHEET FOR 03/16/92"), std::string::npos);
  // Cutting the four characters of .txt leaves the stem that the sheet and its pictures share.
  EXPECT_TRUE(f.dir.Exists(kept.substr(0, kept.size() - 4) + "-ACME.png")) << kept;
}

// A printer.conf that names no queue is said once, in the print box, with
// the file the sheet went to.
TEST(Tickprint, APrinterConfNamingNoQueueIsSaidOnceInThePrintBox) {
  TickprintFixture f;
  f.dir.Write("printer.conf", "\xff\xfe garbage");
  dos::SpoolPrinter spool(f.dir.Path().string());
  OutsideProgram app({f.face.kit, f.dos, spool}, f.app.handover, "tickprint");
  f.input().Key('p');
  ASSERT_TRUE(f.RunsDry([&] { RunOutsideProgram(app, RunTickprint); }));
  const std::string screen = f.Dump();
  const std::string said = "printer.conf was not understood";
  ASSERT_NE(screen.find(said), std::string::npos) << screen;
  EXPECT_EQ(screen.find(said, screen.find(said) + 1), std::string::npos) << "said once\n" << screen;
  EXPECT_TRUE(f.Shows("The job is kept as")) << screen;
}

TEST(Tickprint, PicturesThatCannotBeWrittenAreSaidAndTheSheetStillPrinted) {
  TickprintFixture f;
  // A plain file under the folder's name means that neither the folder nor a picture inside it can
  // be created.
  f.dir.Write("blocked", "a file where the folder would be");
  f.printer.folder = "blocked";
  f.input().Key('p');
  ASSERT_TRUE(f.RunsDry([&] { RunOutsideProgram(f.app, RunTickprint); }));
  EXPECT_TRUE(f.Shows("2 charts could not be saved:")) << f.Dump();
  EXPECT_EQ(f.printer.jobs.size(), 1u);
  EXPECT_EQ(f.face.display.beeps, 1);
}

TEST(Tickprint, APortfolioThatCannotBeReadIsLeftOutAndSaidSo) {
  TickprintFixture f;
  // The count promises two purchases but only one follows, which makes the file unreadable.
  f.dir.Write("folio.dat", "2\r\n\"ACME\",\"01/15/92\",40,20,900,11.5,0\r\n");
  // No key is scripted, so the message must already stand on the first screen, before anything is
  // printed.
  ASSERT_TRUE(f.RunsDry([&] { RunOutsideProgram(f.app, RunTickprint); }));
  EXPECT_TRUE(f.Shows("2 stocks, the portfolio cannot be read.")) << f.Dump();
  TickprintFixture g;
  g.dir.Write("folio.dat", "2\r\n\"ACME\",\"01/15/92\",40,20,900,11.5,0\r\n");
  g.input().Key('p').Key(keys::Enter);
  RunOutsideProgram(g.app, RunTickprint);
  ASSERT_EQ(g.printer.jobs.size(), 1u);
  EXPECT_NE(g.printer.jobs[0].find("The holdings are left out: "), std::string::npos) << g.printer.jobs[0];
}

}  // namespace
}  // namespace stock::fixtures

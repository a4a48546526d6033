// The (G)raph a Stock screen over a recording graphics screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kits/window_kit/keys.h"
#include "kits/graphics/graphics_screen.h"
#include "stock/chart/stock_chart.h"
#include "stock/tickex/stock_graph.h"
#include "tests/support/png_reader.h"
#include "tests/stock/tickex_fixture.h"

namespace stock {
namespace {
namespace keys = kit::keys;
using fixtures::TickexFixture;

// Keeps every picture it is shown; keys come from the same script as the
// text screen's.
class RecordingGraphics : public gfx::GraphicsScreen {
 public:
  // The source is held by reference and must outlive this object; GraphFixture hands over the one
  // inside its own base.
  explicit RecordingGraphics(kit::InputSource& input) : input_(input) {}
  void Show(const gfx::Framebuffer& frame) override {
    // The frame is copied, so a caller that goes on drawing into the same buffer cannot change a
    // picture already kept.
    shown.push_back(frame);
    up = true;
  }
  int WaitKey() override {
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to return
    // a key.
    EXPECT_TRUE(up) << "a key was asked for with no picture up";
    for (;;) {
      kit::InputEvent e = input_.Next();
      if (e.kind == kit::InputEvent::Kind::Key) return e.key;
    }
  }
  void Leave() override {
    // Counted as well as flagged, so a test can tell one departure after many pictures from a
    // departure after each picture.
    ++leaves;
    up = false;
  }
  std::vector<gfx::Framebuffer> shown;
  int leaves = 0;
  bool up = false;

 private:
  kit::InputSource& input_;
};

// ACME lands in list slot 1 and BOLT in slot 2, the numbers the tests hand to Expected. The base
// is built first, so face.input exists when graphics binds to it. app.graphics points into this
// object, so the fixture has to stay where it was built.
struct GraphFixture : TickexFixture {
  RecordingGraphics graphics{face.input};
  GraphFixture() {
    app.graphics = &graphics;
    Put("ACME", DayEntry{11, 9, 10, 5000});
    Put("BOLT", DayEntry{42, 40, 41, 900});
  }
  // The chart of the stock in list slot `slot` as it should be drawn.
  gfx::Framebuffer Expected(int slot, int firstShownDay = 1, std::vector<PurchasePrice> purchases = {}) {
    Load();  // the command leaves the files closed
    const StockSlot& s = app.stocks.slots[static_cast<size_t>(slot)];
    const StockHeader header = Header(s.headerRecord);
    const PriceWindow days = Window(s.firstRecord);
    app.db.Close();
    gfx::Framebuffer frame;
    // Name and days come from the stock files and go straight to DrawStockChart, so a comparison
    // checks which stock, first day and purchases the command chose, not the drawing itself.
    DrawStockChart(frame, header.name, days, purchases, ChartColours{}, firstShownDay);
    return frame;
  }
};

// Pixel for pixel above the bottom text line, which carries the key help.
bool SameChart(const gfx::Framebuffer& a, const gfx::Framebuffer& b) {
  for (int y = 0; y < (gfx::kTextLines - 1) * gfx::kCellSize; ++y)
    for (int x = 0; x < gfx::kScreenWidth; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

bool BottomLineShows(const gfx::Framebuffer& frame, const std::string& text) {
  gfx::Framebuffer expected;
  // Columns count from 1, and an odd spare column goes to the right: a text three columns shorter
  // than the line starts in column 2, with one blank before it and two after.
  const int column = (gfx::kTextColumns - static_cast<int>(text.size())) / 2 + 1;
  expected.Text(column, gfx::kTextLines, gfx::kWhite, text);
  const int y0 = (gfx::kTextLines - 1) * gfx::kCellSize;
  // Only lit against unlit is compared, so the colours of the text do not matter. Blanks at either
  // end of `text` count too: their cells must be unlit in the frame.
  for (int y = y0; y < y0 + 8; ++y)
    for (int x = (column - 1) * 8; x < (column - 1 + static_cast<int>(text.size())) * 8; ++x)
      if ((frame.Pixel(x, y) != 0) != (expected.Pixel(x, y) != 0)) return false;
  return true;
}

TEST(StockGraph, TheChoiceScreenListsTheStocks) {
  GraphFixture f;
  // No key is scripted, not even Esc, so the screen read below is the one the command was waiting
  // on.
  ASSERT_TRUE(f.RunsDry([&] { StockGraph(f.app); }));
  EXPECT_EQ(f.TextAt(6, 3, 80).find("Stock Graphing Module") != std::string::npos, true) << f.Dump();
  EXPECT_EQ(f.TextAt(33, 5, 37), "You are in the stock graphing module ");
  EXPECT_EQ(f.TextAt(33, 11, 37), "the option to Accept, Retry or Cancel");
  EXPECT_EQ(f.TextAt(33, 14, 32), "Press Esc to return to Main Menu");
  EXPECT_EQ(f.AttrAt(33, 5), 63);
  EXPECT_NE(f.Dump().find("  ACME"), std::string::npos);
  EXPECT_NE(f.Dump().find("  BOLT"), std::string::npos);
  EXPECT_TRUE(f.graphics.shown.empty());
}

TEST(StockGraph, AcceptShowsTheChartAKeyGoesBackAndEscLeaves) {
  GraphFixture f;
  // Enter picks the stock the list opens on, A accepts it, x closes the picture and Esc leaves the
  // choice.
  f.input().Key(keys::Enter).Key('A').Key('x').Key(keys::Esc);
  StockGraph(f.app);
  ASSERT_EQ(f.graphics.shown.size(), 1u);
  EXPECT_TRUE(SameChart(f.graphics.shown[0], f.Expected(1)));
  EXPECT_TRUE(BottomLineShows(f.graphics.shown[0],
                              " S: save as picture   F1/F2: start 10 days earlier/later   other keys: back "));
  EXPECT_EQ(f.graphics.leaves, 1);
  EXPECT_FALSE(f.graphics.up);
  // Had the command ended early, at the x for instance, the Esc would still be in the script.
  EXPECT_EQ(f.input().Remaining(), 0u);
  EXPECT_FALSE(f.app.db.IsOpen());
  EXPECT_TRUE(f.dos.starts.empty());
}

TEST(StockGraph, CancelAndRetryDrawNothingAndRetryKeepsThePick) {
  GraphFixture f;
  // Down to BOLT, Cancel; Retry; then BOLT again (the list opens on it).
  f.input().Key(keys::Down).Key(keys::Enter).Key('C');
  f.input().Key(keys::Enter).Key('R');
  // The second Enter is no pick: it is the key that closes the picture. Esc then leaves the
  // choice.
  f.input().Key(keys::Enter).Key('A').Key(keys::Enter).Key(keys::Esc);
  StockGraph(f.app);
  ASSERT_EQ(f.graphics.shown.size(), 1u);
  // Slot 2 is BOLT; a list that opened at its top again would have given ACME's chart here.
  EXPECT_TRUE(SameChart(f.graphics.shown[0], f.Expected(2)));
}

TEST(StockGraph, FunctionKeysPanAndSSavesThePicture) {
  GraphFixture f;
  f.input().Key(keys::Enter).Key('A');
  // First days shown: 1 at the start, 1 after F1, 11 and 21 after the two F2, 21 for both saves,
  // 11 after the last F1. That makes seven pictures, since a save shows the chart again with its
  // message. The space goes back and Esc leaves.
  f.input().Key(keys::F1).Key(keys::F2).Key(keys::F2).Key('s').Key('S').Key(keys::F1).Key(' ').Key(keys::Esc);
  StockGraph(f.app);
  const auto& shown = f.graphics.shown;
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_TRUE(SameChart(shown[0], f.Expected(1)));
  EXPECT_TRUE(SameChart(shown[1], f.Expected(1)));  // F1 stops at the first day
  EXPECT_TRUE(SameChart(shown[2], f.Expected(1, 11)));
  EXPECT_TRUE(SameChart(shown[3], f.Expected(1, 21)));
  EXPECT_TRUE(SameChart(shown[4], f.Expected(1, 21)));
  EXPECT_TRUE(SameChart(shown[6], f.Expected(1, 11)));
  // Panning and saving stay within one visit to the graphics screen; only the space leaves it.
  EXPECT_EQ(f.graphics.leaves, 1);

  // The clock stands still in the test, so the second picture is numbered.
  const std::string first = "chart-ACME-20261220-090507.png";
  const std::string second = "chart-ACME-20261220-090507-2.png";
  // The picture is the chart as panned, without the key help.
  testsupport::DecodedPng png;
  ASSERT_TRUE(testsupport::ReadPng(first, png));
  EXPECT_TRUE(png.Shows(f.Expected(1, 21)));
  EXPECT_TRUE(f.dir.Exists(second));
  // The bottom line says where, the folder included.
  const std::string folder = std::filesystem::current_path().string();
  // The message adds 12 characters to the path: " Saved as ", the slash and the closing blank. At
  // most 63 characters of folder and name thus make a line of 75. `second` is the longer name, so
  // this covers both messages.
  ASSERT_LT(folder.size() + second.size(), 64u) << "the test's folder is too long for the whole path to show";
  EXPECT_TRUE(BottomLineShows(shown[4], " Saved as " + folder + "/" + first + " "));
  EXPECT_TRUE(BottomLineShows(shown[5], " Saved as " + folder + "/" + second + " "));
  EXPECT_FALSE(BottomLineShows(shown[6], " Saved as " + folder + "/" + second + " "));
}

// A link planted under the next picture's name (dangling, or to a file
// outside) is never written through: the picture takes the next free name,
// and the link and what it points at stay as they were.
TEST(StockGraph, APictureIsNeverWrittenThroughALinkPlantedUnderItsName) {
  GraphFixture f;
  f.dir.Write("kept.txt", "kept");
  // The folder must exist: without it a write through the dangling link would fail by itself, and
  // the missing outside.png would prove nothing.
  std::filesystem::create_directory("elsewhere");
  std::filesystem::create_symlink("elsewhere/outside.png", "chart-ACME-20261220-090507.png");
  std::filesystem::create_symlink("kept.txt", "chart-ACME-20261220-090507-2.png");
  f.input().Key(keys::Enter).Key('A').Key('S').Key(' ').Key(keys::Esc);
  StockGraph(f.app);
  ASSERT_EQ(f.graphics.shown.size(), 2u);
  EXPECT_FALSE(f.dir.Exists("elsewhere/outside.png"));
  // Still a link, so the picture was not moved over the name either.
  EXPECT_TRUE(std::filesystem::is_symlink("chart-ACME-20261220-090507.png"));
  EXPECT_EQ(f.dir.Read("kept.txt"), "kept");
  const std::string third = "chart-ACME-20261220-090507-3.png";
  testsupport::DecodedPng png;
  ASSERT_TRUE(testsupport::ReadPng(third, png));
  EXPECT_TRUE(BottomLineShows(f.graphics.shown[1], " Saved as " + std::filesystem::current_path().string() + "/" + third + " "));
}

TEST(StockGraph, PurchasePriceComesFromThePortfolio) {
  GraphFixture f;
  f.dir.Write("folio.dat", "1\r\n\"BOLT\",\"01/15/92\",10,10,420,41,0\r\n");
  f.input().Key(keys::Down).Key(keys::Enter).Key('A').Key('x').Key(keys::Esc);
  StockGraph(f.app);
  ASSERT_EQ(f.graphics.shown.size(), 1u);
  EXPECT_TRUE(SameChart(f.graphics.shown[0], f.Expected(2, 1, {{"BOLT", FixedAmount::FromWhole(41)}})));
  // The chart without the purchase must differ, or the check above would pass even if the
  // portfolio were ignored.
  EXPECT_FALSE(SameChart(f.graphics.shown[0], f.Expected(2)));
}

TEST(StockGraph, WithoutAGraphicsScreenItSaysSoAndStaysInTheChoice) {
  {
    GraphFixture f;
    f.app.graphics = nullptr;
    f.input().Key(keys::Enter).Key('A');
    ASSERT_TRUE(f.RunsDry([&] { StockGraph(f.app); }));
    EXPECT_NE(f.Dump().find("This screen cannot show graphics;"), std::string::npos) << f.Dump();
  }
  GraphFixture g;
  g.app.graphics = nullptr;
  // Enter and A bring up the box, the next Enter closes it, and the last Enter and A pick the
  // stock again.
  g.input().Key(keys::Enter).Key('A').Key(keys::Enter).Key(keys::Enter).Key('A');
  ASSERT_TRUE(g.RunsDry([&] { StockGraph(g.app); }));  // the choice again, then the box again
  EXPECT_NE(g.Dump().find("This screen cannot show graphics;"), std::string::npos) << g.Dump();
}

TEST(StockGraph, ADamagedPortfolioIsReportedAndChartsGoOnWithoutIt) {
  {
    GraphFixture f;
    f.dir.Write("folio.dat", "3\r\n\"ACME\"\r\n");
    // The report comes before any key is pressed, so the script is left empty.
    ASSERT_TRUE(f.RunsDry([&] { StockGraph(f.app); }));
    EXPECT_NE(f.Dump().find("folio.dat cannot be read"), std::string::npos) << f.Dump();
  }
  GraphFixture g;
  g.dir.Write("folio.dat", "3\r\n\"ACME\"\r\n");
  // The first Enter answers the report; the second picks the stock.
  g.input().Key(keys::Enter).Key(keys::Enter).Key('A').Key('x').Key(keys::Esc);
  StockGraph(g.app);
  ASSERT_EQ(g.graphics.shown.size(), 1u);
  EXPECT_TRUE(SameChart(g.graphics.shown[0], g.Expected(1)));
}

}  // namespace
}  // namespace stock

// The stock chart: scale, grid, bars, markers, volume, purchase price line,
// panning, and the PNG the stockchart tool writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "stock/common/portfolio.h"
#include "stock/common/stock_changes.h"
#include "stock/chart/stock_chart.h"
#include "tests/support/png_reader.h"
#include "tests/stock/stock_test_util.h"
#include "tests/support/temp_dir.h"

namespace stock {
namespace {

FixedAmount Amount(double v) { return FixedAmount::FromDouble(v); }

// 100 days of one high, low and close, no new signal, steady volume; the
// indexes lie far below the panel so their lines stay off the screen.
PriceWindow Flat(float high, float low, float close, float volume = 1000) {
  PriceWindow w;
  for (int d = 0; d < WindowDays; ++d) {
    PriceRecord& r = w[static_cast<size_t>(d)];
    r.date = "03/15/92";
    r.high = high;
    r.low = low;
    r.close = close;
    r.volume = volume;
    r.longIndex = r.shortIndex = -1000;
    r.signal = SignalNone;
  }
  return w;
}

// True when the cells from (column, row) show `text` in `colour` on black,
// pixel for pixel.
bool ShowsText(const gfx::Framebuffer& frame, int column, int row, std::uint8_t colour, const std::string& text) {
  gfx::Framebuffer expected;
  expected.Text(column, row, colour, text);
  const int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
  for (int y = y0; y < y0 + 8; ++y)
    for (int x = x0; x < x0 + 8 * static_cast<int>(text.size()); ++x)
      if (frame.Pixel(x, y) != expected.Pixel(x, y)) return false;
  return true;
}

struct Drawn {
  gfx::Framebuffer frame;
  ChartResult result;
};

Drawn Draw(const PriceWindow& days, const std::vector<PurchasePrice>& purchases = {}, int firstShownDay = 1) {
  Drawn d;
  d.result = DrawStockChart(d.frame, "  ACME  ", days, purchases, ChartColours{}, firstShownDay);
  return d;
}

TEST(StockChartScale, FlatStockGetsTheSmallestPanel) {
  Drawn d = Draw(Flat(10, 10, 10));
  const ChartScale& s = d.result.scale;
  EXPECT_EQ(s.panelBottom, Amount(10));
  EXPECT_EQ(s.panelTop, Amount(12));
  EXPECT_EQ(s.gridStep, 1);
  EXPECT_EQ(s.priceScale, Amount(125));
  EXPECT_EQ(d.result.gridValues, (std::vector<FixedAmount>{Amount(10), Amount(11)}));

  // The line at 11 runs from x 80 to where its label's cells begin (x 600);
  // none at 12, the top of the panel.
  for (int x : {80, 84, 300, 599}) EXPECT_EQ(d.frame.Pixel(x, 125), gfx::kDarkGrey) << x;
  EXPECT_NE(d.frame.Pixel(79, 125), gfx::kDarkGrey);
  EXPECT_NE(d.frame.Pixel(600, 125), gfx::kDarkGrey);
  // Labels right-aligned in four cells from column 76, on the row of their line.
  EXPECT_TRUE(ShowsText(d.frame, 76, 32, gfx::kLightGrey, "  10"));
  EXPECT_TRUE(ShowsText(d.frame, 76, 16, gfx::kLightGrey, "  11"));

  // Every bar: close tick at y 250 from x to x + 2, one pixel up, two down.
  for (int day : {0, 37, 99}) {
    const int x = 80 + 5 * day;
    SCOPED_TRACE(day);
    for (int y = 249; y <= 252; ++y) EXPECT_EQ(d.frame.Pixel(x, y), gfx::kWhite) << y;
    EXPECT_NE(d.frame.Pixel(x, 248), gfx::kWhite);
    EXPECT_NE(d.frame.Pixel(x, 253), gfx::kWhite);
    EXPECT_EQ(d.frame.Pixel(x + 2, 250), gfx::kWhite);
    EXPECT_NE(d.frame.Pixel(x + 3, 250), gfx::kWhite);
  }
}

TEST(StockChartScale, RangesWidenTheStepAndTheMargin) {
  struct Case {
    float low, high;
    double bottom, top;
    int step;
  };
  const Case cases[] = {
      {8.5f, 30, 7.5, 36, 2},     // 30 + 2 + 4; 28.5 is short of 50
      {10, 17, 10, 19, 1},        // 9: short of the step of 2
      {10, 18, 10, 24, 2},        // 10 exactly: widened
      {10, 56, 10, 70, 4},        // 58 then 62: both tests pass
      {10, 100, 10, 134, 15},     // 102, 106, 114: three pass
      {10, 200, 10, 334, 50},     // every test passes
      {0.25f, 1.5f, -0.75, 3.5, 1},  // a fractional bottom goes one down
  };
  for (const Case& c : cases) {
    PriceWindow w = Flat(c.low + 1, c.low, c.low + 0.5f);
    w[40].high = c.high;
    ChartScale s = ScanChartScale(w);
    SCOPED_TRACE(c.high);
    EXPECT_EQ(s.panelBottom, Amount(c.bottom));
    EXPECT_EQ(s.panelTop, Amount(c.top));
    EXPECT_EQ(s.gridStep, c.step);
    EXPECT_EQ(s.priceScale, Amount(250.0 / (c.top - c.bottom)));
  }
}

TEST(StockChartScale, GridLabelsStartAtTheRoundedBottom) {
  PriceWindow w = Flat(20, 8.5f, 15);
  w[70].high = 30;
  Drawn d = Draw(w);
  std::vector<FixedAmount> expected;
  for (int p = 8; p <= 32; p += 2) expected.push_back(Amount(p));
  EXPECT_EQ(d.result.gridValues, expected);
  const int y34 = ChartY(d.result.scale, Amount(34));
  EXPECT_EQ(y34, 17);  // floor(2 * 8.7719) ...
  // ... which is 19 or less: 34 is looked at but gets no line and no label;
  // it is the grid top the date lines reach up to.
  EXPECT_TRUE(ShowsText(d.frame, 76, 3, gfx::kLightGrey, "    "));
  EXPECT_EQ(d.result.gridTop, 17);
  EXPECT_EQ(d.frame.Pixel(300, y34), gfx::kBlack);
  EXPECT_EQ(d.frame.Pixel(125, 18), gfx::kDarkGrey);  // day 9's date line
  const int y8 = ChartY(d.result.scale, Amount(8));
  EXPECT_EQ(d.frame.Pixel(300, y8), gfx::kDarkGrey);
  EXPECT_TRUE(ShowsText(d.frame, 76, y8 / 8 + 1, gfx::kLightGrey, "   8"));
}

TEST(StockChartScale, MissingHighsAndLowsOnlyWidenThePanel) {
  // A low of 0 on a later day stands for its close - 1.25, and must not lift
  // the bottom above the lows seen before it; a high of 0 likewise.
  PriceWindow w = Flat(11, 9, 10);
  w[50].low = 0;
  w[50].close = 20;
  w[50].high = 0;
  ChartScale s = ScanChartScale(w);
  EXPECT_EQ(s.panelBottom, Amount(9));
  EXPECT_EQ(s.panelTop, Amount(21.25 + 2 + 4));

  PriceWindow first = Flat(11, 9, 10);
  first[0].low = first[0].high = 0;
  first[0].close = 5;
  s = ScanChartScale(first);
  EXPECT_EQ(s.panelBottom, Amount(3.75 - 1));
}

TEST(StockChartVolume, BarsScaleToTheLargestAndZeroVolumesFillTheHeight) {
  Drawn zero = Draw(Flat(10, 10, 10, 0));
  EXPECT_FLOAT_EQ(zero.result.scale.volumeScale, 43);
  for (int day : {1, 50, 98}) {  // (day 99 shares its x with a date line)
    const int x = 80 + 5 * day;
    EXPECT_EQ(zero.frame.Pixel(x, 310), gfx::kRed) << day;
    EXPECT_EQ(zero.frame.Pixel(x, 267), gfx::kRed) << day;
    EXPECT_EQ(zero.frame.Pixel(x, 266), gfx::kBlack) << day;
  }
  EXPECT_EQ(zero.frame.Pixel(80, 300), gfx::kBlack);  // day 0 has no volume bar

  PriceWindow w = Flat(10, 10, 10, 500);
  w[20].volume = 1000;
  w[30].volume = 0;
  Drawn d = Draw(w);
  EXPECT_FLOAT_EQ(d.result.scale.volumeScale, 0.043f);
  EXPECT_EQ(d.frame.Pixel(180, 267), gfx::kRed);   // the largest: 43 pixels
  EXPECT_EQ(d.frame.Pixel(185, 289), gfx::kRed);   // half of it: floor(21.5)
  EXPECT_EQ(d.frame.Pixel(185, 288), gfx::kBlack);
  EXPECT_EQ(d.frame.Pixel(230, 310), gfx::kRed);   // none: the scale, rounded away
  EXPECT_EQ(d.frame.Pixel(230, 309), gfx::kBlack);
  EXPECT_TRUE(ShowsText(d.frame, 74, 38, gfx::kLightGrey, "VOLUME"));
  EXPECT_TRUE(ShowsText(d.frame, 12, 42, gfx::kLightGreen, ShortLegendText));
}

TEST(StockChartMarkers, SignalsColourTheBarAndPutAFilledTriangleTwentyPixelsAbove) {
  struct Case {
    int signal;
    std::uint8_t colour;
    bool marker;
  };
  const Case cases[] = {{SignalBuy, gfx::kLightGreen, true}, {SignalSell, gfx::kLightRed, true},
                        {SignalNone, gfx::kWhite, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    PriceWindow w = Flat(10, 10, 10);
    w[50].signal = static_cast<std::int16_t>(c.signal);
    Drawn d = Draw(w);
    const int x = 330, barTop = 249, mark = barTop - 20;
    EXPECT_EQ(d.frame.Pixel(x, barTop), c.colour);
    for (int y = mark + 1; y < barTop; ++y) EXPECT_EQ(d.frame.Pixel(x, y), gfx::kBlack) << y;
    if (!c.marker) {
      for (int y = mark - 5; y <= mark; ++y) EXPECT_EQ(d.frame.Pixel(x, y), gfx::kBlack) << y;
      continue;
    }
    // The triangle spans x - 4 to x + 4 and rows mark - 4 to mark, inside filled.
    const bool up = c.signal == SignalBuy;
    const int wideRow = up ? mark : mark - 4, pointRow = up ? mark - 4 : mark;
    for (int dx = -4; dx <= 4; ++dx) EXPECT_EQ(d.frame.Pixel(x + dx, wideRow), c.colour) << dx;
    EXPECT_EQ(d.frame.Pixel(x, pointRow), c.colour);
    EXPECT_EQ(d.frame.Pixel(x - 1, pointRow), gfx::kBlack);
    for (int y = mark - 3; y <= mark - 1; ++y) EXPECT_EQ(d.frame.Pixel(x, y), c.colour) << y;
    EXPECT_EQ(d.frame.Pixel(x, mark - 5), gfx::kBlack);
    EXPECT_EQ(d.frame.Pixel(x, mark + 1), gfx::kBlack);
  }
}

TEST(StockChartPurchase, HoldingsOfTheStockDrawTheFirstPriceInScale) {
  PriceWindow w = Flat(10, 10, 10);
  const int y11 = 125;
  const int x48 = 47 * 8, row42 = 41 * 8;
  // An off-scale holding, one of another stock, then one in scale: the line
  // of the last, and its text wipes the longer one out.
  Drawn d = Draw(w, {{"ACME", Amount(40)}, {"ACMEX", Amount(10.5)}, {" ACME ", Amount(11)}});
  EXPECT_TRUE(d.result.purchaseLine);
  EXPECT_EQ(d.result.purchaseText, PurchaseLineText);
  EXPECT_EQ(d.frame.Pixel(84, y11), gfx::kLightBlue);
  EXPECT_EQ(d.frame.Pixel(600, y11), gfx::kLightBlue);
  EXPECT_EQ(d.frame.Pixel(84, ChartY(d.result.scale, Amount(10.5))), gfx::kBlack);
  EXPECT_TRUE(ShowsText(d.frame, 48, 42, gfx::kLightBlue, PurchaseLineText));
  for (int x = x48 + 26 * 8; x < x48 + 29 * 8; ++x)
    for (int y = row42; y < row42 + 8; ++y) ASSERT_EQ(d.frame.Pixel(x, y), gfx::kBlack) << x << "," << y;

  struct Case {
    std::vector<PurchasePrice> purchases;
    const char* text;
  };
  const Case cases[] = {
      {{{"ACME", Amount(12.0001)}}, PurchaseHighText},
      {{{"ACME", Amount(9.9999)}}, PurchaseLowText},
      {{{"ACME", Amount(0)}}, PurchaseLowText},  // no gross price or shares
      {{{"ACME", Amount(40)}, {"ACME", Amount(1)}}, PurchaseLowText},
      {{{"ACME", Amount(12)}}, PurchaseLineText},  // the top itself is in scale
      {{{"acme", Amount(11)}}, ""},                // names compare case and all
  };
  for (const Case& c : cases) {
    Drawn e = Draw(w, c.purchases);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(e.result.purchaseText, c.text);
    if (*c.text) {
      EXPECT_TRUE(ShowsText(e.frame, 48, 42, gfx::kLightBlue, c.text));
    }
  }

  // A stock named with a double quote: its holding, as folio.dat keeps it
  // (an apostrophe in its place), still draws the line.
  gfx::Framebuffer frame;
  EXPECT_TRUE(DrawStockChart(frame, "A\"B", w, {{"A'B", Amount(11)}}, ChartColours{}, 1).purchaseLine);
}

TEST(StockChartPurchase, MissingOrDamagedPortfolio) {
  testsupport::TempDir dir;
  std::vector<PurchasePrice> prices{{"X", Amount(1)}};
  std::string error;
  EXPECT_TRUE(ReadPurchasePrices(prices, error));
  EXPECT_TRUE(prices.empty());
  std::filesystem::create_directory("folio.dat");
  EXPECT_TRUE(ReadPurchasePrices(prices, error));
  EXPECT_TRUE(prices.empty());
  std::filesystem::remove("folio.dat");
  dir.Write("folio.dat", "2\r\n\"ACME\",\"01/15/92\",40,20,900,27.125,0\r\n");
  EXPECT_FALSE(ReadPurchasePrices(prices, error));
  EXPECT_TRUE(prices.empty());
  dir.Write("folio.dat", "1\r\n\"ACME\",\"01/15/92\",40,20,900,27.125,0\r\n");
  ASSERT_TRUE(ReadPurchasePrices(prices, error)) << error;
  ASSERT_EQ(prices.size(), 1u);
  EXPECT_EQ(prices[0].stockName, "ACME");
  EXPECT_EQ(prices[0].price, Amount(22));  // (900 - 20) / 40

  // Spelled in upper case it is the same portfolio.
  std::filesystem::rename("folio.dat", "FOLIO.DAT");
  prices.clear();
  ASSERT_TRUE(ReadPurchasePrices(prices, error)) << error;
  EXPECT_EQ(prices.size(), 1u);
}

TEST(StockChartLines, DatesIndexLinesAndTheAverageBar) {
  PriceWindow w = Flat(12, 8, 10);
  for (int d = 0; d < WindowDays; ++d) {
    w[static_cast<size_t>(d)].shortIndex = d < 50 ? 9 : 11;
    w[static_cast<size_t>(d)].longIndex = 9;
  }
  w[9].date = "3/5/92  ";
  w[19].date = "        ";
  w[99].signal = SignalSell;
  Drawn d = Draw(w);
  const ChartScale& s = d.result.scale;  // 8 .. 14, 250 / 6 pixels a dollar
  ASSERT_EQ(s.panelBottom, Amount(8));
  ASSERT_EQ(s.panelTop, Amount(14));
  EXPECT_TRUE(ShowsText(d.frame, 15, 41, gfx::kLightGrey, "  3/5"));
  EXPECT_TRUE(ShowsText(d.frame, 21, 41, gfx::kLightGrey, "     "));
  EXPECT_TRUE(ShowsText(d.frame, 27, 41, gfx::kLightGrey, "03/15"));  // day 29 at x 225
  // Day 9's date line, between the bars and the volume, up to the grid top.
  EXPECT_EQ(d.frame.Pixel(125, 260), gfx::kDarkGrey);
  EXPECT_EQ(d.frame.Pixel(125, d.result.gridTop), gfx::kDarkGrey);
  EXPECT_EQ(d.frame.Pixel(125, d.result.gridTop - 1), gfx::kBlack);
  EXPECT_EQ(d.frame.Pixel(130, 260), gfx::kBlack);

  // The long index (drawn last) lies flat at 9; the short one steps from 9
  // to 11 through the midpoint between days 49 and 50.
  const int y9 = ChartY(s, Amount(9)), y11 = ChartY(s, Amount(11));
  EXPECT_EQ(d.frame.Pixel(82, y9), gfx::kRed);
  EXPECT_EQ(d.frame.Pixel(400, y11), gfx::kGreen);
  const int mid = (y9 + y11) / 2;
  EXPECT_EQ(d.frame.Pixel(330, mid), gfx::kGreen);  // day 50 sits on the midpoint
  EXPECT_EQ(d.frame.Pixel(575, y11), gfx::kGreen);

  // Average bar: high 12, close 10, low 8; filled box from x 32 to 40 in the
  // colour of day 99's bar, its close tick to x 42.
  EXPECT_EQ(d.result.averageClose, Amount(10));
  const int y = ChartY(s, Amount(10));
  const int up = static_cast<int>(2 * s.priceScale.ToDouble());
  EXPECT_EQ(d.frame.Pixel(42, y), gfx::kLightRed);
  EXPECT_EQ(d.frame.Pixel(36, y - up), gfx::kLightRed);
  EXPECT_EQ(d.frame.Pixel(32, y + up), gfx::kLightRed);
  EXPECT_EQ(d.frame.Pixel(36, y - up - 1), gfx::kBlack);
  EXPECT_EQ(d.frame.Pixel(31, y), gfx::kBlack);
  EXPECT_TRUE(ShowsText(d.frame, 5, 3, gfx::kLightGrey, "DAY"));
  EXPECT_TRUE(ShowsText(d.frame, 5, 4, gfx::kLightGrey, "AVG."));
}

TEST(StockChartPan, TheWholeChartMovesLeftAndKeepsItsScale) {
  PriceWindow w = Flat(10, 10, 10, 0);
  w[9].signal = SignalSell;
  w[10].signal = SignalBuy;
  w[19].date = "07/04/92";
  Drawn start = Draw(w);
  Drawn panned = Draw(w, {}, 11);
  EXPECT_EQ(panned.result.scale.panelTop, start.result.scale.panelTop);
  EXPECT_EQ(panned.result.gridValues, start.result.gridValues);
  // Day 10 moves from x 130 to the left edge, with its marker; day 9 is gone.
  EXPECT_EQ(start.frame.Pixel(130, 250), gfx::kLightGreen);
  EXPECT_EQ(panned.frame.Pixel(80, 250), gfx::kLightGreen);
  EXPECT_EQ(panned.frame.Pixel(80, 229), gfx::kLightGreen);
  EXPECT_EQ(std::count(start.frame.Pixels().begin(), start.frame.Pixels().end(), gfx::kLightRed) > 0, true);
  EXPECT_EQ(std::count(panned.frame.Pixels().begin(), panned.frame.Pixels().end(), gfx::kLightRed), 0);
  // Volume from day 11 at x 85; day 99 ends at x 525 and the right is empty.
  EXPECT_EQ(panned.frame.Pixel(80, 300), gfx::kBlack);
  EXPECT_EQ(panned.frame.Pixel(85, 300), gfx::kRed);
  EXPECT_EQ(panned.frame.Pixel(525, 300), gfx::kRed);
  EXPECT_EQ(panned.frame.Pixel(530, 300), gfx::kBlack);
  EXPECT_EQ(panned.frame.Pixel(530, 250), gfx::kDarkGrey);  // only the grid is left there
  // Day 19's date label and line move with it, from x 175 to 125.
  EXPECT_TRUE(ShowsText(start.frame, 21, 41, gfx::kLightGrey, "07/04"));
  EXPECT_TRUE(ShowsText(panned.frame, 15, 41, gfx::kLightGrey, "07/04"));
  EXPECT_EQ(panned.frame.Pixel(125, 260), gfx::kDarkGrey);
  EXPECT_EQ(panned.frame.Pixel(130, 260), gfx::kBlack);
  // Out of range asks are kept to 1 .. 70.
  Drawn far = Draw(w, {}, 500);
  Drawn seventy = Draw(w, {}, 70);
  EXPECT_EQ(far.frame.Pixels(), seventy.frame.Pixels());
  Drawn below = Draw(w, {}, -3);
  EXPECT_EQ(below.frame.Pixels(), start.frame.Pixels());
}

// Panned as far as it goes, day 69's date at the left edge would run into
// the 100-day box, with no room beside it before day 79's: it is left out,
// and the box's side stays whole.
TEST(StockChartPan, TheFarthestPanKeepsTheFirstDateOutOfTheAverageBox) {
  PriceWindow w = Flat(10, 10, 10);
  w[69].date = "09/09/92";
  w[79].date = "09/23/92";
  Drawn d = Draw(w, {}, FirstShownDayMax);
  EXPECT_TRUE(ShowsText(d.frame, 15, 41, gfx::kLightGrey, "09/23"));
  EXPECT_EQ(d.frame.Pixel(80, 300), gfx::kDarkGrey) << "day 69's line stays";
  gfx::Framebuffer box;
  box.Frame(2, 2, 10, 42, gfx::kLightGrey, "100");
  for (int y = 320; y < 336; ++y)
    for (int x = 72; x < 80; ++x) ASSERT_EQ(d.frame.Pixel(x, y), box.Pixel(x, y)) << x << "," << y;
  bool labelInTheBox = false;
  for (const gfx::TextLabel& label : d.frame.Labels())
    labelInTheBox = labelInTheBox || (label.y == 320 && label.x < 80 && label.text.find_first_not_of(' ') != std::string::npos);
  EXPECT_FALSE(labelInTheBox);
}

TEST(StockChartFrame, NameTitlesTheFrameAroundTheWholeGrid) {
  Drawn d = Draw(Flat(10, 10, 10));
  // "ACME" centred on the top line between blanks, in bright white.
  gfx::Framebuffer expected;
  expected.Frame(1, 1, 80, 43, gfx::kWhite, "ACME");
  for (int x = 0; x < 640; ++x) ASSERT_EQ(d.frame.Pixel(x, 3), expected.Pixel(x, 3)) << x;
  EXPECT_EQ(d.frame.Pixel(3, 200), expected.Pixel(3, 200));
}

TEST(StockChartAbsurd, HugePricesFinishAndStayOnTheScreen) {
  PriceWindow w = Flat(10, 10, 10);
  w[3].high = 3e30f;
  w[4].low = -3e30f;
  w[5].longIndex = 1e20f;
  Drawn d = Draw(w);
  EXPECT_LE(d.result.gridValues.size(), 4096u);
}

TEST(StockChartTool, WritesTheChartOfTheNamedStockAsPng) {
  testsupport::TempDir dir;
  std::filesystem::create_directory("stock");
  std::string error;
  ASSERT_TRUE(CreateEmptyStockDatabase("stock", error)) << error;
  {
    StockDatabase db("stock");
    StockList list;
    ASSERT_TRUE(db.LoadStockList(list, error)) << error;
    fixtures::Add(db, list, fixtures::Stock("ZED", 50));
    fixtures::Add(db, list, fixtures::Stock("ACME", 10));
    ASSERT_TRUE(PostDay(db, list.slots[1].headerRecord, DayEntry{14, 9, 13, 8000}, "03/16/92", error)) << error;
  }
  dir.Write("stock/folio.dat", "1\r\n\"ACME\",\"01/15/92\",10,10,120,11,0\r\n");

  const std::string tool = std::string(SUITE_BIN_DIR) + "/stockchart";
  ASSERT_EQ(std::system((tool + " . ACME out.png").c_str()), 0);
  testsupport::DecodedPng png;
  ASSERT_TRUE(testsupport::ReadPng("out.png", png));
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 350);

  // The same chart drawn here, with the data the tool read.
  StockDatabase db("stock");
  StockList list;
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  ASSERT_EQ(list.slots[1].name, "ACME");
  StockHeader header;
  PriceWindow days;
  ASSERT_TRUE(db.ReadHeader(list.slots[1].headerRecord, header, error)) << error;
  ASSERT_TRUE(db.ReadWindow(header.firstRecord, days, error)) << error;
  gfx::Framebuffer frame;
  ChartResult r = DrawStockChart(frame, header.name, days, {{"ACME", Amount(11)}}, ChartColours{});
  EXPECT_TRUE(r.purchaseLine);
  const auto& palette = gfx::Palette();
  EXPECT_EQ(png.At(84, ChartY(r.scale, Amount(11))), palette[gfx::kLightBlue]);
  EXPECT_EQ(png.At(577, ChartY(r.scale, Amount(13))), palette[SignalColour(days[99].signal) & 0x0F]);  // day 99's close tick
  EXPECT_EQ(png.At(575, 310), palette[gfx::kRed]);
  EXPECT_EQ(png.At(1, 1), palette[gfx::kBlack]);
  EXPECT_TRUE(png.Shows(frame));

  // The data directory itself (with a "stock" folder) works too; an unknown
  // name fails and writes nothing.
  ASSERT_EQ(std::system((tool + " stock ACME second.png").c_str()), 0);
  EXPECT_TRUE(dir.Exists("second.png"));
  // OUT.png is made new: a file or a link (even a dangling one) already
  // there is refused and left as it was.
  std::filesystem::create_symlink("elsewhere.png", "planted.png");
  EXPECT_NE(std::system((tool + " stock ACME planted.png 2>/dev/null").c_str()), 0);
  EXPECT_FALSE(dir.Exists("elsewhere.png"));
  EXPECT_NE(std::system((tool + " stock ACME second.png 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((tool + " . NOSUCH none.png 2>/dev/null").c_str()), 0);
  EXPECT_FALSE(dir.Exists("none.png"));
}

}  // namespace
}  // namespace stock

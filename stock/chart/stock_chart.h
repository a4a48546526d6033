#pragma once
// The stock chart: one stock's 100 trading days drawn into the 640 x 350
// graphics screen. Day bars coloured by signal with buy and sell markers,
// the price grid with its dollar labels, the date labels every ten days, the
// volume bars, the long and short index lines, the 100-day average bar and,
// when the portfolio holds the stock, a line at the price paid per share.
//
// Drawing is pure: it reads the values handed to it and writes only the
// framebuffer, so the screen, the PNG tool and the tests share it.
#include <cstdint>
#include <string>
#include <vector>

#include "kits/graphics/framebuffer.h"
#include "stock/common/fixed_amount.h"
#include "stock/common/portfolio.h"
#include "stock/common/stock_handover.h"
#include "stock/common/stock_files.h"

namespace stock {

// Chart geometry, in pixels of the graphics screen.
inline constexpr int ChartLeft = 80;          // x of the first day shown
inline constexpr int ChartDayWidth = 5;       // pixels from one day to the next
inline constexpr int ChartGridRight = 600;    // grid lines end here
inline constexpr int ChartPanelHeight = 250;  // pixels from panelTop to panelBottom
inline constexpr int VolumeBaseline = 310;
inline constexpr int VolumeHeight = 43;
inline constexpr int MarkerGap = 20;  // from the top of a day's bar to its marker

// F1 / F2 pan the chart by this many days; firstShownDay stays in 1..70.
inline constexpr int ChartPanDays = 10;
inline constexpr int FirstShownDayMin = 1;
inline constexpr int FirstShownDayMax = 70;

inline constexpr const char* PurchaseLineText = "Blue Line - Purchase Price";
inline constexpr const char* PurchaseHighText = "Purchase Price Off Scale High";
inline constexpr const char* PurchaseLowText = "Purchase Price Off Scale Low";
inline constexpr const char* ShortLegendText = "Green Line - Short Term Average";

// The price paid per share for one holding of the portfolio.
struct PurchasePrice {
  std::string stockName;  // as stored in folio.dat
  FixedAmount price;
};

// The purchase price of every holding, in file order.
std::vector<PurchasePrice> PurchasePrices(const std::vector<Holding>& holdings);

// folio.dat (or `path`) read for the chart. A missing file, or a folder of
// that name, is no portfolio: true with no prices. False with a message when
// the file exists but cannot be read as a portfolio; `prices` is then empty.
bool ReadPurchasePrices(std::vector<PurchasePrice>& prices, std::string& error,
                        const std::string& path = PortfolioFileName);

// The scale of one chart, from the scan of its days.
struct ChartScale {
  FixedAmount panelBottom;  // price at y 250
  FixedAmount panelTop;     // price at y 0
  FixedAmount priceScale;   // pixels per dollar
  int gridStep = 1;         // dollars between grid lines
  float largestVolume = 0;
  float volumeScale = 0;  // pixels per unit of volume
};

// Scans the window: price range (a high or low of 0 stands for the close
// plus or minus 1.25), largest volume, the rounding and margins of the
// panel, and the scales.
ChartScale ScanChartScale(const PriceWindow& days);

// The y of a price: floor((panelTop - price) * priceScale), the product
// rounded to four decimals first. Kept within a few screens of the panel so
// nonsense values cannot make a drawing run on for ever.
int ChartY(const ChartScale& scale, FixedAmount price);

// The colours that come from the palette of the hand-over block.
struct ChartColours {
  std::uint8_t shortIndex = gfx::kGreen;  // F2
  std::uint8_t longIndex = gfx::kRed;     // F4
  std::uint8_t volume = gfx::kRed;        // F4
};

// The colours of a hand-over block's palette: the short index in F2, the
// long index and the volume in F4 (their low four bits: the chart has the
// sixteen colours).
ChartColours ChartColoursOf(const StockHandover& handover);

// A stock name as it goes into the name of a chart picture: blanks left
// out, every character but letters, digits, '-' and '_' turned into '_'
// ("stock" for a name of blanks only).
std::string ChartNamePart(const std::string& stockName);

// The day bar colour of a signal: light green for buy, light red for sell,
// bright white for a day without a new signal.
std::uint8_t SignalColour(int signal);

// The x of day d when the chart starts at `firstShownDay` (1 shows every
// day, day 0 at x 80).
int ChartX(int day, int firstShownDay);

// What a drawing worked out, for the screen and the tests.
struct ChartResult {
  ChartScale scale;
  int gridTop = 0;  // y of the last grid value looked at
  std::vector<FixedAmount> gridValues;  // the values that got a line, bottom up
  std::string purchaseText;             // what row 42 column 48 says, if anything
  bool purchaseLine = false;
  FixedAmount averageHigh;
  FixedAmount averageLow;
  FixedAmount averageClose;
};

// Draws the whole chart of the stock `name` (blanks around it are ignored)
// into `frame`, cleared first. `firstShownDay` (1 to 70) pans the chart:
// day firstShownDay - 1 is drawn at the left edge, older days are left out
// and the days move left by five pixels a day; the price scale stays that of
// all 100 days so the grid and the purchase line keep their places.
ChartResult DrawStockChart(gfx::Framebuffer& frame, const std::string& name, const PriceWindow& days,
                           const std::vector<PurchasePrice>& purchases, const ChartColours& colours,
                           int firstShownDay = 1);

}  // namespace stock

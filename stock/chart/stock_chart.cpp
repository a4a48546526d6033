// The stock chart renderer.
#include "stock/chart/stock_chart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "kits/dos/date_text.h"
#include "kits/dos/dos_services.h"
#include "kits/graphics/draw_macro.h"
#include "kits/text/trim.h"

namespace stock {

namespace {

// Coordinates are kept within this distance of the screen: far enough that
// anything visible is drawn exactly, near enough that a line through absurd
// values stays short.
constexpr int kCoordinateLimit = 4000;
// At most this many grid values are looked at; a wider range gets a wider
// step so a nonsense price cannot keep the loop going for ever.
constexpr std::int64_t kMaxGridValues = 4096;
// The text columns of the 100-day average box.
constexpr int kAverageBoxLeft = 2;
constexpr int kAverageBoxRight = 10;

const FixedAmount kMissingRange = FixedAmount::FromUnits(12500);  // 1.25
// Prices beyond a million million dollars are taken as that much, so sums
// and differences of them cannot overflow.
constexpr double kPriceLimit = 1e12;

int ClampCoordinate(double v) {
  if (std::isnan(v)) return 0;
  if (v > kCoordinateLimit) return kCoordinateLimit;
  if (v < -kCoordinateLimit) return -kCoordinateLimit;
  return static_cast<int>(v);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

FixedAmount Price(float value) {
  return FixedAmount::FromDouble(std::clamp(static_cast<double>(value), -kPriceLimit, kPriceLimit));
}

FixedAmount HighOf(const PriceRecord& day) {
  return day.high == 0 ? Price(day.close) + kMissingRange : Price(day.high);
}

FixedAmount LowOf(const PriceRecord& day) {
  return day.low == 0 ? Price(day.close) - kMissingRange : Price(day.low);
}

// A price difference in pixels, worked out in floating point.
int Pixels(FixedAmount difference, const ChartScale& scale) {
  return ClampCoordinate(std::floor(difference.ToDouble() * scale.priceScale.ToDouble()));
}

// Nearest whole number, halves to the even one.
std::int64_t RoundHalfEven(FixedAmount a) {
  std::int64_t whole = FloorDiv(a.Units(), FixedAmount::kScale);
  std::int64_t fraction = a.Units() - whole * FixedAmount::kScale;
  if (fraction > FixedAmount::kScale / 2 || (fraction == FixedAmount::kScale / 2 && whole % 2 != 0)) ++whole;
  return whole;
}

int FloorHalf(int a, int b) {
  return static_cast<int>(FloorDiv(static_cast<std::int64_t>(a) + b, 2));
}

// Row 42's messages all take the room of the longest, so a later one wipes
// an earlier one out completely.
std::string PurchaseMessage(std::string_view text) {
  std::string out(text);
  out.resize(std::string_view(PurchaseHighText).size(), ' ');
  return out;
}

void RunMacro(gfx::Framebuffer& frame, int x, int y, std::string_view commands) {
  gfx::Pen pen{x, y, gfx::kWhite};
  std::string error;
  gfx::RunDrawMacro(frame, pen, commands, error);
}

std::string DateLabel(const std::string& stored) {
  const std::string date = dos::DateAsTyped(stored);
  std::string_view text = date;
  const auto last = text.find_last_not_of(' ');
  text = last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
  std::string label;
  if (text.empty()) {
    label = "     ";
  } else {
    label = std::string(text.size() < 8 ? 8 - text.size() : 0, ' ') + std::string(text);
  }
  return label.substr(0, 5);
}

void DrawIndexLine(gfx::Framebuffer& frame, const ChartScale& scale, const PriceWindow& days, bool longIndex,
                   std::uint8_t colour, int firstShownDay) {
  const int startDay = firstShownDay - 1;
  int previousMid = 0;
  int previousY = 0;
  for (int d = 0; d < WindowDays; ++d) {
    const PriceRecord& day = days[static_cast<size_t>(d)];
    const int y1 = ChartY(scale, Price(longIndex ? day.longIndex : day.shortIndex));
    const int y0 = d == 0 ? y1 : previousY;
    const int mid = FloorHalf(y0, y1);
    if (d == startDay) previousMid = mid;
    if (d >= startDay) {
      const int x = ChartX(d, firstShownDay);
      frame.Line(x - ChartDayWidth, previousMid, x, mid, colour);
    }
    previousMid = mid;
    previousY = y1;
  }
}

}  // namespace

std::vector<PurchasePrice> PurchasePrices(const std::vector<Holding>& holdings) {
  std::vector<PurchasePrice> out;
  out.reserve(holdings.size());
  for (const Holding& h : holdings) out.push_back({h.stockName, PurchasePricePerShare(h)});
  return out;
}

bool ReadPurchasePrices(std::vector<PurchasePrice>& prices, std::string& error, const std::string& path) {
  prices.clear();
  // No portfolio (looked for without regard to case, as it is read) means no
  // purchase lines.
  if (dos::DosServices().FileProbe(path) != 1) return true;
  std::vector<Holding> holdings;
  if (!ReadPortfolio(holdings, error, path)) return false;
  prices = PurchasePrices(holdings);
  return true;
}

ChartScale ScanChartScale(const PriceWindow& days) {
  ChartScale s;
  s.panelBottom = LowOf(days[0]);
  s.panelTop = HighOf(days[0]);
  s.largestVolume = days[0].volume;
  for (int d = 1; d < WindowDays; ++d) {
    const PriceRecord& day = days[static_cast<size_t>(d)];
    if (day.volume > s.largestVolume) s.largestVolume = day.volume;
    // A missing low or high counts as the close -/+ 1.25 here as it does for
    // the day's bar, and only widens the range, so every bar fits the panel.
    const FixedAmount low = LowOf(day);
    if (low < s.panelBottom) s.panelBottom = low;
    const FixedAmount high = HighOf(day);
    if (high > s.panelTop) s.panelTop = high;
  }
  const float largest = s.largestVolume == 0 ? 1.0f : s.largestVolume;
  s.volumeScale = static_cast<float>(VolumeHeight) / largest;

  if (s.panelBottom.Units() % FixedAmount::kScale != 0) s.panelBottom -= FixedAmount::FromWhole(1);
  s.gridStep = 1;
  s.panelTop += FixedAmount::FromWhole(2);
  struct Widening {
    int range, step, margin;
  };
  static constexpr Widening kWidenings[] = {{10, 2, 4}, {50, 4, 8}, {100, 15, 20}, {200, 50, 100}};
  for (const Widening& w : kWidenings) {
    if (s.panelTop - s.panelBottom >= FixedAmount::FromWhole(w.range)) {
      s.gridStep = w.step;
      s.panelTop += FixedAmount::FromWhole(w.margin);
    }
  }
  s.priceScale = FixedAmount::FromDouble(ChartPanelHeight / (s.panelTop - s.panelBottom).ToDouble());
  return s;
}

int ChartY(const ChartScale& scale, FixedAmount price) {
  const FixedAmount product = (scale.panelTop - price) * scale.priceScale;
  std::int64_t y = FloorDiv(product.Units(), FixedAmount::kScale);
  return static_cast<int>(std::clamp<std::int64_t>(y, -kCoordinateLimit, kCoordinateLimit));
}

std::uint8_t SignalColour(int signal) {
  if (signal == SignalBuy) return gfx::kLightGreen;
  if (signal == SignalSell) return gfx::kLightRed;
  return 63;  // bright white on the 16-colour screen
}

int ChartX(int day, int firstShownDay) { return ChartDayWidth * (day - firstShownDay + 1) + ChartLeft; }

ChartResult DrawStockChart(gfx::Framebuffer& frame, const std::string& name, const PriceWindow& days,
                           const std::vector<PurchasePrice>& purchases, const ChartColours& colours,
                           int firstShownDay) {
  firstShownDay = std::clamp(firstShownDay, FirstShownDayMin, FirstShownDayMax);
  const int startDay = firstShownDay - 1;
  ChartResult result;
  const ChartScale scale = ScanChartScale(days);
  result.scale = scale;

  frame.Clear(gfx::kBlack);
  const std::string_view title = text::Trimmed(name);
  frame.Frame(1, 1, gfx::kTextColumns, gfx::kTextLines, gfx::kWhite, title);

  // Price grid, bottom up.
  {
    std::int64_t step = scale.gridStep;
    const std::int64_t first = RoundHalfEven(scale.panelBottom);
    const FixedAmount firstAmount = FixedAmount::FromWhole(first);
    if (firstAmount < scale.panelTop) {
      const std::int64_t span = (scale.panelTop - firstAmount).Units();
      const std::int64_t values = (span + step * FixedAmount::kScale - 1) / (step * FixedAmount::kScale);
      if (values > kMaxGridValues) step *= (values + kMaxGridValues - 1) / kMaxGridValues;
    }
    result.gridTop = ChartY(scale, firstAmount);
    for (std::int64_t p = first; FixedAmount::FromWhole(p) < scale.panelTop; p += step) {
      const int y = ChartY(scale, FixedAmount::FromWhole(p));
      result.gridTop = y;
      if (y <= 19) continue;
      frame.Line(ChartLeft, y, ChartGridRight, y, gfx::kDarkGrey);
      result.gridValues.push_back(FixedAmount::FromWhole(p));
      if (p >= 0) {
        std::string label = std::to_string(p);
        if (label.size() < 4) label.insert(0, 4 - label.size(), ' ');
        const int column = 80 - static_cast<int>(label.size());
        const int row = std::clamp(y / 8 + 1, 1, gfx::kTextLines);
        frame.Text(column, row, gfx::kLightGrey, label);
      }
    }
  }

  // Purchase price of the holdings of this stock.
  for (const PurchasePrice& purchase : purchases) {
    if (!SameStockName(purchase.stockName, title)) continue;
    if (purchase.price >= scale.panelBottom && purchase.price <= scale.panelTop) {
      const int y = ChartY(scale, purchase.price);
      frame.Line(ChartLeft, y, ChartGridRight, y, gfx::kLightBlue);
      result.purchaseText = PurchaseLineText;
      result.purchaseLine = true;
      frame.Text(48, 42, gfx::kLightBlue, PurchaseMessage(PurchaseLineText));
      break;
    }
    result.purchaseText = purchase.price > scale.panelTop ? PurchaseHighText : PurchaseLowText;
    frame.Text(48, 42, gfx::kLightBlue, PurchaseMessage(result.purchaseText));
  }

  // Date labels every ten days.
  for (int d = 9; d < WindowDays; d += 10) {
    if (d < startDay) continue;
    const int x = ChartX(d, firstShownDay);
    frame.Line(x, VolumeBaseline, x, result.gridTop, gfx::kDarkGrey);
    // Panned as far as it goes, the first date's place lies in the 100-day
    // box, and the next date leaves no room beside it: that one date is
    // left out (its line stays), the box keeps its frame.
    const int column = static_cast<int>(std::floor(x / 8.0 - 5.0 / 2.0 + 2.0));
    if (column <= kAverageBoxRight) continue;
    frame.Text(column, 41, gfx::kLightGrey, DateLabel(days[static_cast<size_t>(d)].date));
  }

  // Day bars and signal markers; the sums for the averages cover all days.
  FixedAmount sumHigh, sumLow, sumClose;
  std::uint8_t lastBarColour = SignalColour(days[WindowDays - 1].signal);
  for (int d = 0; d < WindowDays; ++d) {
    const PriceRecord& day = days[static_cast<size_t>(d)];
    const FixedAmount high = HighOf(day), low = LowOf(day), close = Price(day.close);
    sumHigh += high;
    sumLow += low;
    sumClose += close;
    if (d < startDay) continue;
    const std::uint8_t colour = SignalColour(day.signal);
    int up = std::max(0, Pixels(high - close, scale));
    int down = Pixels(close - low, scale);
    if (up <= 1 && down <= 2) {
      up = 1;
      down = 2;
    }
    const int x = ChartX(d, firstShownDay);
    const int y = ChartY(scale, close);
    frame.Line(x + 2, y, x, y, colour);
    frame.Line(x, y - up, x, y + down, colour);
    if (day.signal == SignalSell) RunMacro(frame, x, y - up - MarkerGap, "C12 E4 L8 F4 BU3 P12,12");
    if (day.signal == SignalBuy) RunMacro(frame, x, y - up - MarkerGap, "C10 R4 H4 G4 R4 BU3 P10,10");
  }
  result.averageHigh = FixedAmount::FromDouble(sumHigh.ToDouble() / WindowDays);
  result.averageLow = FixedAmount::FromDouble(sumLow.ToDouble() / WindowDays);
  result.averageClose = FixedAmount::FromDouble(sumClose.ToDouble() / WindowDays);

  // Volume bars.
  for (int d = firstShownDay; d < WindowDays; ++d) {
    float h = std::floor(scale.volumeScale * days[static_cast<size_t>(d)].volume);
    if (h == 0) h = scale.volumeScale;
    const int x = ChartX(d, firstShownDay);
    const int top = ClampCoordinate(static_cast<double>(std::lround(static_cast<double>(VolumeBaseline) - static_cast<double>(h))));
    frame.Line(x, VolumeBaseline, x, top, colours.volume);
  }
  frame.Text(74, 38, gfx::kLightGrey, "VOLUME");
  frame.Text(12, 42, gfx::kLightGreen, ShortLegendText);

  DrawIndexLine(frame, scale, days, false, colours.shortIndex, firstShownDay);
  DrawIndexLine(frame, scale, days, true, colours.longIndex, firstShownDay);

  // The 100-day average bar.
  frame.Frame(kAverageBoxLeft, 2, kAverageBoxRight, 42, gfx::kLightGrey, "100");
  frame.Text(5, 3, gfx::kLightGrey, "DAY");
  frame.Text(5, 4, gfx::kLightGrey, "AVG.");
  const int rawUp = Pixels(result.averageHigh - result.averageClose, scale);
  int up = std::max(0, rawUp);
  int down = rawUp - up + Pixels(result.averageClose - result.averageLow, scale);
  if (down < up) down = up;
  if (up <= 1 && down <= 2) {
    up = 1;
    down = 2;
  }
  const int y = ChartY(scale, result.averageClose);
  frame.Line(42, y, 40, y, lastBarColour);
  frame.Line(40, y - up, 32, y + down, lastBarColour);
  frame.FilledBox(40, y - up, 32, y + down, lastBarColour);
  return result;
}

ChartColours ChartColoursOf(const StockHandover& handover) {
  ChartColours colours;
  colours.shortIndex = static_cast<std::uint8_t>(handover.Foreground(2) & 0x0F);
  colours.longIndex = static_cast<std::uint8_t>(handover.Foreground(4) & 0x0F);
  colours.volume = colours.longIndex;
  return colours;
}

std::string ChartNamePart(const std::string& stockName) {
  std::string name;
  for (char c : stockName) {
    if (c == ' ') continue;
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    name += plain ? c : '_';
  }
  return name.empty() ? "stock" : name;
}

}  // namespace stock

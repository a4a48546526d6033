// The picture: the money of the strategy and of buy-and-hold over the days,
// on a scale of ratios (each doubling the same height), with the band in
// which 90% of the random timings' money lay on each day behind them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kits/dos/count_text.h"
#include "stock/common/price_file_days.h"
#include "stock/stockstats/report.h"
#include "stock/stockstats/text_figures.h"

namespace stockstats {

namespace {

constexpr int kPlotLeft = 7 * gfx::kCellSize;
constexpr int kPlotRight = gfx::kScreenWidth - 2 * gfx::kCellSize;
constexpr int kPlotTop = 4 * gfx::kCellSize;
constexpr int kPlotBottom = 38 * gfx::kCellSize - 8;
constexpr int kPlotColumns = kPlotRight - kPlotLeft + 1;

constexpr std::uint8_t kStrategyColour = gfx::kLightGreen;
constexpr std::uint8_t kHoldColour = gfx::kYellow;
constexpr std::uint8_t kBandColour = gfx::kDarkGrey;
constexpr std::uint8_t kEntryColour = gfx::kLightCyan;
constexpr std::uint8_t kExitColour = gfx::kLightRed;
// Entries and exits are marked on the line up to this many round trips.
constexpr std::size_t kMarkedTrips = 60;

// The day drawn at pixel column x of the plot.
int DayAt(int x, int days) {
  if (days <= 1) return 0;
  return static_cast<int>(std::lround(static_cast<double>(x - kPlotLeft) * (days - 1) / (kPlotRight - kPlotLeft)));
}

std::string Label(double value) {
  char text[32];
  if (value >= 100.0 || value < 0.01) std::snprintf(text, sizeof text, "%.3g", value);
  else std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The values the scale marks between `lowest` and `highest`, rising: the
// ratios 1, 2, 5, 10, ... over a wide range, even steps over a narrow one.
std::vector<double> Ticks(double lowest, double highest) {
  std::vector<double> ticks;
  if (highest / lowest >= 4.0) {
    for (double decade = std::pow(10.0, std::floor(std::log10(lowest))); decade <= highest; decade *= 10.0)
      for (const double step : {1.0, 2.0, 5.0})
        if (decade * step >= lowest && decade * step <= highest) ticks.push_back(decade * step);
    return ticks;
  }
  // About eight marks: a step of 1, 2 or 5 times a power of ten.
  const double rough = (highest - lowest) / 8.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (power * m >= rough) {
      step = power * m;
      break;
    }
  for (double v = std::ceil(lowest / step) * step; v <= highest; v += step)
    ticks.push_back(std::round(v / step) * step);
  return ticks;
}

}  // namespace

std::vector<int> PictureBandDays(int days) {
  std::vector<int> bandDays;
  for (int x = kPlotLeft; x <= kPlotRight; ++x) bandDays.push_back(DayAt(x, days));
  return bandDays;
}

void DrawPicture(const Report& report, gfx::Framebuffer& frame) {
  frame.Clear(gfx::kBlack);
  const Analysis& a = report.analysis;
  const TradedDays& d = a.days;
  const int days = static_cast<int>(a.closes.size());
  const bool band = a.luck.bandLow.size() == static_cast<std::size_t>(kPlotColumns) && a.strategy.roundTrips > 0;

  // The scale: every value the picture shows, with a little room.
  double low = 1.0, high = 1.0;
  for (const std::vector<double>* money : {&a.strategy.money, &a.hold.money})
    for (const double v : *money) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  if (band)
    for (int i = 0; i < kPlotColumns; ++i) {
      low = std::min(low, static_cast<double>(a.luck.bandLow[static_cast<std::size_t>(i)]));
      high = std::max(high, static_cast<double>(a.luck.bandHigh[static_cast<std::size_t>(i)]));
    }
  // (A value that is no number never gets in: it compares false.)
  low = std::clamp(low, 1e-30, 1e30);
  high = std::clamp(high, low, 1e30);
  const double logLow = std::log(low) - 0.05, logHigh = std::log(std::max(high, low * 1.01)) + 0.05;
  // Every y within the plot's frame, whatever the values (an infinite or
  // undefined multiple of absurd prices included).
  const auto Y = [&](double value) {
    const double v = std::log(std::max(value, 1e-9));
    const double y = kPlotBottom - (v - logLow) * (kPlotBottom - kPlotTop) / (logHigh - logLow);
    if (std::isnan(y)) return kPlotBottom + 1;
    return static_cast<int>(std::lround(std::clamp<double>(y, kPlotTop - 1, kPlotBottom + 1)));
  };
  const auto X = [&](int day) {
    return days <= 1 ? kPlotLeft
                     : kPlotLeft + static_cast<int>(std::lround(static_cast<double>(day) * (kPlotRight - kPlotLeft) /
                                                                 (days - 1)));
  };

  // Title and key.
  char costText[32];
  std::snprintf(costText, sizeof costText, "%g%%", a.settings.costPercent);
  frame.Text(1, 1, gfx::kWhite,
             report.name.substr(0, 30) + ": the money of 1 over " + Thousands(days) + (days == 1 ? " day" : " days") +
                 ", cost " + costText);
  int column = 1;
  auto key = [&](std::uint8_t colour, const std::string& text) {
    frame.Text(column, 2, colour, text);
    column += static_cast<int>(text.size()) + 2;
  };
  key(kStrategyColour, "strategy (long " + std::to_string(d.lengths.longLength) + " short " +
                           std::to_string(d.lengths.shortLength) + " chord " + std::to_string(d.lengths.chordLength) +
                           ")");
  key(kHoldColour, "buy and hold");
  if (band) key(gfx::kLightGrey, "grey: 90% of random timings");
  if (a.trips.size() <= kMarkedTrips) {
    frame.Text(1, 3, kEntryColour, "^ in");
    frame.Text(7, 3, kExitColour, "v out");
  }
  frame.Text(14, 3, kStrategyColour, "bar under the plot: in the market");

  // The band, then the grid lines of the ratios, then the two lines.
  if (band)
    for (int i = 0; i < kPlotColumns; ++i)
      frame.Line(kPlotLeft + i, Y(a.luck.bandLow[static_cast<std::size_t>(i)]), kPlotLeft + i,
                 Y(a.luck.bandHigh[static_cast<std::size_t>(i)]), kBandColour);
  frame.Box(kPlotLeft - 1, kPlotTop - 1, kPlotRight + 1, kPlotBottom + 1, gfx::kLightGrey);
  int lastLabelY = 100000;
  for (const double value : Ticks(std::exp(logLow), std::exp(logHigh))) {
    const int y = Y(value);
    for (int x = kPlotLeft; x <= kPlotRight; x += 3) frame.SetPixel(x, y, value == 1.0 ? gfx::kLightGrey : gfx::kBlue);
    if (lastLabelY - y >= gfx::kCellSize + 2) {
      const std::string text = Label(value);
      const int line = std::clamp((y - 3) / gfx::kCellSize + 1, 1, gfx::kTextLines);
      frame.Text(7 - static_cast<int>(std::min<std::size_t>(text.size(), 6)), line, gfx::kLightGrey, text,
                 std::nullopt);
      lastLabelY = y;
    }
  }
  for (const auto& [money, colour] : {std::pair{&a.hold.money, kHoldColour}, std::pair{&a.strategy.money, kStrategyColour}})
    for (int day = 1; day < days; ++day)
      frame.Line(X(day - 1), Y((*money)[static_cast<std::size_t>(day - 1)]), X(day),
                 Y((*money)[static_cast<std::size_t>(day)]), colour);
  // The days in the market as a strip under the plot; with few enough
  // round trips each entry and exit is also marked on the line.
  for (const Trip& trip : a.trips)
    frame.FilledBox(X(trip.entry), kPlotBottom + 3, std::max(X(trip.exit) - 1, X(trip.entry)), kPlotBottom + 5,
                    kStrategyColour);
  if (a.trips.size() <= kMarkedTrips)
    for (const Trip& trip : a.trips) {
      const int xe = X(trip.entry), ye = Y(a.strategy.money[static_cast<std::size_t>(trip.entry)]);
      frame.Line(xe, ye + 2, xe, ye + 7, kEntryColour);
      frame.Line(xe - 2, ye + 4, xe, ye + 2, kEntryColour);
      frame.Line(xe + 2, ye + 4, xe, ye + 2, kEntryColour);
      const int xx = X(trip.exit), yx = Y(a.strategy.money[static_cast<std::size_t>(trip.exit)]);
      frame.Line(xx, yx - 7, xx, yx - 2, kExitColour);
      frame.Line(xx - 2, yx - 4, xx, yx - 2, kExitColour);
      frame.Line(xx + 2, yx - 4, xx, yx - 2, kExitColour);
    }

  // The dates below, the figures at the foot.
  const std::string first = stock::FullDateText(d.dates.front()), last = stock::FullDateText(d.dates.back());
  frame.Text(kPlotLeft / gfx::kCellSize + 1, 39, gfx::kLightGrey, first);
  frame.Text(kPlotRight / gfx::kCellSize + 1 - static_cast<int>(last.size()) + 1, 39, gfx::kLightGrey, last);
  frame.Text(1, 41, kStrategyColour,
             "strategy " + Multiple(a.strategy.multiple) + " (" + SignedPercent(a.strategy.annualReturn) +
                 " a year), " + dos::CountText(a.strategy.roundTrips, "round trip", "round trips") + ", p = " +
                 PValue(a.luck.atLeast[0], a.luck.tries, a.luck.exact));
  frame.Text(1, 42, kHoldColour,
             "buy and hold " + Multiple(a.hold.multiple) + " (" + SignedPercent(a.hold.annualReturn) +
                 " a year), p = " + PValue(a.luck.atLeast[1], a.luck.tries, a.luck.exact));
  frame.Text(1, 43, gfx::kLightGrey,
             a.luck.exact ? "every one of the " + Thousands(a.luck.tries) + " timings of the same round trips and days"
                          : Thousands(a.luck.tries) + " random timings, seed " + std::to_string(a.settings.seed) +
                                (a.luck.tries > kBandTries ? "; the band from " + Thousands(kBandTries) + " of them" : ""));
}

}  // namespace stockstats

// The picture: one panel per strategy row, the winning tickets of each wheel
// size summed drawing by drawing, over the band of what luck gives those
// wheels, the same chance the p-values are taken from.
#include <algorithm>
#include <cmath>
#include <string>

#include "kits/dos/count_text.h"

#include "lottery/common/lottery_data.h"
#include "lottery/lottostats/report.h"

namespace lottostats {

namespace {

constexpr std::uint8_t kWheelColours[lottery::WheelIndexes + 1] = {0, gfx::kLightRed, gfx::kYellow, gfx::kLightGreen,
                                                                  gfx::kLightCyan};

// A panel's place: its pixels and its first text line and column.
struct Panel {
  int left, top, width, height;
  int Column() const { return left / gfx::kCellSize + 1; }
  int Line() const { return top / gfx::kCellSize + 1; }
};

Panel PanelAt(int index) {
  constexpr int kTop = 3 * gfx::kCellSize;
  constexpr int kHeight = 10 * gfx::kCellSize;
  return {(index % 2) * (gfx::kScreenWidth / 2), kTop + (index / 2) * kHeight, gfx::kScreenWidth / 2, kHeight};
}

// What luck gives a wheel up to each tested drawing: its own chance summed
// over the drawings so far (the drawings are independent, so the variances
// add).
std::vector<Spread> ChanceSoFar(const PairFigures& pair) {
  std::vector<Spread> soFar;
  double mean = 0.0, variance = 0.0;
  for (const Spread& one : pair.chancePerDrawing) {
    mean += one.mean;
    variance += one.sd * one.sd;
    soFar.push_back({mean, std::sqrt(variance)});
  }
  return soFar;
}

void DrawPanel(const Report& report, int row, const Panel& panel, gfx::Framebuffer& frame) {
  const Figures& f = report.figures;
  const int days = f.drawingsTested;
  frame.Box(panel.left + 1, panel.top + 1, panel.left + panel.width - 2, panel.top + panel.height - 2, gfx::kDarkGrey);
  const int plotLeft = panel.left + 6, plotRight = panel.left + panel.width - 7;
  const int plotTop = panel.top + 2 * gfx::kCellSize, plotBottom = panel.top + panel.height - 5;

  std::vector<const PairFigures*> pairs;
  std::vector<std::vector<Spread>> chance;
  double highest = 1.0;
  for (const PairFigures& pair : f.pairs) {
    if (pair.row != row) continue;
    pairs.push_back(&pair);
    chance.push_back(ChanceSoFar(pair));
    highest = std::max(highest, static_cast<double>(pair.winners));
    if (!chance.back().empty()) highest = std::max(highest, chance.back().back().mean + 2.0 * chance.back().back().sd);
  }
  highest *= 1.05;

  const auto X = [&](double day) {
    return days <= 1 ? plotLeft : plotLeft + static_cast<int>(std::lround(day * (plotRight - plotLeft) / (days - 1)));
  };
  const auto Y = [&](double value) {
    return plotBottom - static_cast<int>(std::lround(value * (plotBottom - plotTop) / highest));
  };
  // The band, pixel column by pixel column: from the lowest to the highest
  // of the wheels' own mean and two spreads, each wheel's mean marked.
  if (days >= 1)
    for (int x = plotLeft; x <= plotRight; ++x) {
      const auto day = static_cast<std::size_t>(
          days <= 1 ? 0 : std::lround(static_cast<double>(x - plotLeft) * (days - 1) / (plotRight - plotLeft)));
      double low = highest, high = 0.0;
      for (const std::vector<Spread>& soFar : chance) {
        if (day >= soFar.size()) continue;
        low = std::min(low, soFar[day].mean - 2.0 * soFar[day].sd);
        high = std::max(high, soFar[day].mean + 2.0 * soFar[day].sd);
      }
      if (high <= 0.0) continue;
      frame.Line(x, Y(std::max(low, 0.0)), x, Y(high), gfx::kDarkGrey);
      for (const std::vector<Spread>& soFar : chance)
        if (day < soFar.size()) frame.SetPixel(x, Y(soFar[day].mean), gfx::kLightGrey);
    }
  // Each wheel's own upper edge, dotted in its colour: a line above its dots
  // is more than luck usually gives that wheel.
  for (std::size_t i = 0; i < pairs.size(); ++i)
    for (int x = plotLeft + static_cast<int>(i); x <= plotRight; x += 4) {
      const auto day = static_cast<std::size_t>(
          days <= 1 ? 0 : std::lround(static_cast<double>(x - plotLeft) * (days - 1) / (plotRight - plotLeft)));
      if (day < chance[i].size())
        frame.SetPixel(x, Y(chance[i][day].mean + 2.0 * chance[i][day].sd), kWheelColours[pairs[i]->wheel]);
    }
  for (const PairFigures* pair : pairs) {
    long long sum = 0;
    int lastX = 0, lastY = 0;
    for (int d = 0; d < days; ++d) {
      sum += pair->perDrawing[static_cast<std::size_t>(d)];
      const int x = X(d), y = Y(static_cast<double>(sum));
      if (d > 0) frame.Line(lastX, lastY, x, y, kWheelColours[pair->wheel]);
      lastX = x;
      lastY = y;
    }
  }
  frame.Text(panel.Column() + 1, panel.Line() + 1, gfx::kWhite, RowLabel(row), std::nullopt);
  const std::string top = "up to " + std::to_string(std::llround(highest));
  frame.Text(panel.Column() + 39 - static_cast<int>(top.size()), panel.Line() + 1, gfx::kLightGrey, top, std::nullopt);
}

}  // namespace

void DrawPicture(const Report& report, gfx::Framebuffer& frame) {
  frame.Clear(gfx::kBlack);
  const Figures& f = report.figures;
  frame.Text(1, 1, gfx::kWhite,
             lottery::FittedLotteryName(report.fileName, 20) + ": winning tickets (3 or more) summed over " +
                 dos::CountText(f.drawingsTested, "drawing", "drawings"));
  int column = 1;
  frame.Text(column, 2, gfx::kLightGrey, "wheel");
  column += 6;
  for (int w = 1; w <= lottery::WheelIndexes; ++w) {
    frame.Text(column, 2, kWheelColours[w], std::to_string(kWheelSizes[w]));
    column += 4;
  }
  frame.Text(column, 2, gfx::kLightGrey, "grey band: what luck gives these wheels, mean, 2 sd");
  for (int row = 1; row <= lottery::ScanRows; ++row) DrawPanel(report, row, PanelAt(row - 1), frame);
  const Panel note = PanelAt(lottery::ScanRows);
  const char* lines[] = {"A wheel's tickets share their numbers", "and win together: luck swings them far",
                         "more than 200 random tickets. The band", "and the dots (mean + 2 sd) are each",
                         "wheel's own chance, as the p's are."};
  int line = note.Line() + 1;
  for (const char* text : lines) frame.Text(note.Column() + 1, line++, gfx::kLightGrey, text);
}

}  // namespace lottostats

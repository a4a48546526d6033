// The picture: one panel per strategy row, the winning tickets of each wheel
// size summed drawing by drawing, over the band of 200 random tickets.
#include <algorithm>
#include <cmath>
#include <string>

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

void DrawPanel(const Report& report, int row, const Panel& panel, gfx::Framebuffer& frame) {
  const Figures& f = report.figures;
  const int days = f.drawingsTested;
  frame.Box(panel.left + 1, panel.top + 1, panel.left + panel.width - 2, panel.top + panel.height - 2, gfx::kDarkGrey);
  const int plotLeft = panel.left + 6, plotRight = panel.left + panel.width - 7;
  const int plotTop = panel.top + 2 * gfx::kCellSize, plotBottom = panel.top + panel.height - 5;

  // One random ticket's chance of three or more, per drawing of 200.
  const double mean = static_cast<double>(lottery::TicketCount) * f.ticketWinChance;
  const double variance = mean * (1.0 - f.ticketWinChance);
  double highest = mean * days + 2.0 * std::sqrt(variance * days);
  for (const PairFigures& pair : f.pairs)
    if (pair.row == row) highest = std::max(highest, static_cast<double>(pair.winners));
  highest = std::max(highest * 1.05, 1.0);

  const auto X = [&](double day) {
    return days <= 1 ? plotLeft : plotLeft + static_cast<int>(std::lround(day * (plotRight - plotLeft) / (days - 1)));
  };
  const auto Y = [&](double value) {
    return plotBottom - static_cast<int>(std::lround(value * (plotBottom - plotTop) / highest));
  };
  // The band, pixel column by pixel column, and its mean.
  for (int x = plotLeft; x <= plotRight; ++x) {
    const double drawings =
        1.0 + (days <= 1 ? 0.0 : static_cast<double>(x - plotLeft) * (days - 1) / (plotRight - plotLeft));
    const double centre = mean * drawings, spread = 2.0 * std::sqrt(variance * drawings);
    frame.Line(x, Y(std::max(centre - spread, 0.0)), x, Y(centre + spread), gfx::kDarkGrey);
    frame.SetPixel(x, Y(centre), gfx::kLightGrey);
  }
  for (const PairFigures& pair : f.pairs) {
    if (pair.row != row) continue;
    long long sum = 0;
    int lastX = 0, lastY = 0;
    for (int d = 0; d < days; ++d) {
      sum += pair.perDrawing[static_cast<std::size_t>(d)];
      const int x = X(d), y = Y(static_cast<double>(sum));
      if (d > 0) frame.Line(lastX, lastY, x, y, kWheelColours[pair.wheel]);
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
             report.fileName + ": winning tickets (3 or more) summed over " + std::to_string(f.drawingsTested) +
                 " drawings");
  int column = 1;
  frame.Text(column, 2, gfx::kLightGrey, "wheel");
  column += 6;
  for (int w = 1; w <= lottery::WheelIndexes; ++w) {
    frame.Text(column, 2, kWheelColours[w], std::to_string(kWheelSizes[w]));
    column += 4;
  }
  frame.Text(column, 2, gfx::kLightGrey, "grey band: 200 random tickets a drawing, mean and 2 sd");
  for (int row = 1; row <= lottery::ScanRows; ++row) DrawPanel(report, row, PanelAt(row - 1), frame);
  const Panel note = PanelAt(lottery::ScanRows);
  const char* lines[] = {"A wheel's tickets share their numbers",   "and win together: by luck alone its",
                         "line strays further from the band than", "random tickets do. The p in the",
                         "tables allows for that."};
  int line = note.Line() + 1;
  for (const char* text : lines) frame.Text(note.Column() + 1, line++, gfx::kLightGrey, text);
}

}  // namespace lottostats

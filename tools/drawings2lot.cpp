// Turns a table of real drawings into a lottery file with history: every
// drawing is posted in date order, as the analyser posts a drawing, so the
// position hit counts are what years of use would have left.
//
//   drawings2lot DRAWINGS.csv OUT.LOT TICKETSIZE
//
// The table has a heading line, then `date,n1|n2|n3|n4|n5,ball,...` with the
// date as month/day/year; the extra ball becomes the power ball.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kits/dos/dos.h"
#include "lottery/common/post_drawing.h"

namespace {

struct Drawing {
  std::string date;  // MM/DD/YY
  std::vector<int> numbers;
};

std::string ShortDate(const std::string& text) {
  int month = 0, day = 0, year = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d", &month, &day, &year) != 3) return "";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", month % 100, day % 100, year % 100);
  return buffer;
}

bool ReadDrawings(const std::string& path, std::vector<Drawing>& drawings) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  std::getline(in, line);  // heading
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string date, regular, ball;
    if (!std::getline(fields, date, ',') || !std::getline(fields, regular, ',') ||
        !std::getline(fields, ball, ','))
      continue;
    Drawing d{ShortDate(date), {}};
    std::istringstream numbers(regular);
    std::string n;
    while (std::getline(numbers, n, '|')) d.numbers.push_back(std::stoi(n));
    d.numbers.push_back(std::stoi(ball));
    if (!d.date.empty()) drawings.push_back(d);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: drawings2lot DRAWINGS.csv OUT.LOT TICKETSIZE\n");
    return 2;
  }
  std::vector<Drawing> drawings;
  if (!ReadDrawings(argv[1], drawings) || drawings.empty()) {
    std::fprintf(stderr, "drawings2lot: no drawings in %s\n", argv[1]);
    return 1;
  }
  std::string out = argv[2];
  lottery::LotteryData data;
  lottery::NumberRanking ranking;
  const lottery::BiasWeights weights = lottery::BuildBiasWeights();
  data.fileName = lottery::PadName(out.substr(out.rfind('/') + 1));
  data.drawSize = static_cast<std::int16_t>(drawings[0].numbers.size());
  data.ticketSize = static_cast<std::int16_t>(std::stoi(argv[3]));
  data.hasPowerBall = 1;
  int highest = 0;
  for (const Drawing& d : drawings)
    for (int n : d.numbers) highest = std::max(highest, n);
  data.highestNumber = static_cast<std::int16_t>(highest);
  // Posting writes the file each time; post into the output's folder.
  size_t slash = out.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : out.substr(0, slash + 1);
  for (const Drawing& d : drawings) {
    if (static_cast<int>(d.numbers.size()) != data.drawSize) continue;
    data.drawDates[0] = d.date;
    for (int p = 1; p <= data.drawSize; ++p) data.drawings[0][p] = static_cast<std::int16_t>(d.numbers[p - 1]);
    if (int error = lottery::PostDrawing(data, ranking, 0, weights, folder)) {
      std::fprintf(stderr, "drawings2lot: cannot write %s (error %d)\n", out.c_str(), error);
      return 1;
    }
  }
  std::printf("%s: %zu drawings posted, highest number %d\n", out.c_str(), drawings.size(), highest);
  return 0;
}

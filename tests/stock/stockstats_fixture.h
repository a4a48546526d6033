#pragma once
// What the stockstats tests share: price files made from a seeded random
// walk or from given closes, read into days as the command reads them, and
// the sections of the command's CSV.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "stock/common/price_file.h"
#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"
#include "stock/common/trading_dates.h"
#include "stock/quotefeed/quotefeed_app.h"
#include "stock/stockstats/analysis.h"
#include "stock/stockstats/price_series.h"
#include "stock/stockstats/stockstats.h"
#include "tests/support/temp_dir.h"

namespace stock::fixtures {

// The n-th calendar day from 2010-01-04 (every day a trading day).
inline CalendarDate NthDay(int n) {
  static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  CalendarDate d{2010, 1, 4};
  for (int i = 0; i < n; ++i) {
    const bool leap = d.year % 4 == 0 && (d.year % 100 != 0 || d.year % 400 == 0);
    const int length = kMonthDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
    if (++d.day > length) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        ++d.year;
      }
    }
  }
  return d;
}

inline std::string Iso(const CalendarDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// A price file of the given closes on consecutive days from 2010-01-04,
// high and low a cent either side, volume 1000.
inline std::string PriceFileOf(const std::vector<double>& closes) {
  std::string text = "Date,High,Low,Close,Volume\n";
  for (std::size_t i = 0; i < closes.size(); ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "%s,%.2f,%.2f,%.2f,1000\n", Iso(NthDay(static_cast<int>(i))).c_str(),
                  closes[i] + 0.01, closes[i] - 0.01, closes[i]);
    text += line;
  }
  return text;
}

// Closes of a walk without drift: each day the close moves by a factor
// e^x, x normal with spread `spread`, rounded to the cent.
inline std::vector<double> RandomWalk(unsigned seed, int days, double spread = 0.02) {
  std::mt19937_64 random(seed);
  std::normal_distribution<double> step(0.0, spread);
  std::vector<double> closes;
  double price = 40.0;
  for (int i = 0; i < days; ++i) {
    closes.push_back(std::round(price * 100.0) / 100.0);
    price *= std::exp(step(random));
  }
  return closes;
}

// The days of a price file as the command reads them.
inline stockstats::FileSeries SeriesOf(const std::string& text, int entryMode = EntryFullPrice) {
  PriceFile file;
  std::string error;
  stockstats::FileSeries series;
  EXPECT_TRUE(ReadPriceFile(text, 2026, DateForm::Unknown, file, error)) << error;
  EXPECT_TRUE(stockstats::TakeFileDays(file, entryMode, "ACME", series, error)) << error;
  return series;
}

// The lines of one section ("trades") of the command's CSV, its column
// line first.
inline std::vector<std::string> CsvSection(const std::string& csv, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(csv);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("# ", 0) == 0) {
      inside = line == "# " + name;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  return lines;
}

inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.push_back("");
  return fields;
}

// A data folder with one stock, ACME, added on `day` of the series with
// that day's prices and the given lengths.
struct ImportedStock {
  testsupport::TempDir dir;
  StockHeader header;
  PriceWindow window{};

  ImportedStock(const std::string& file, const stockstats::FileSeries& series, std::size_t day,
                const stockstats::Lengths& lengths) {
    std::string error;
    std::filesystem::create_directory("stock");
    EXPECT_TRUE(CreateEmptyStockDatabase("stock", error)) << error;
    StockDatabase db("stock");
    StockList list;
    EXPECT_TRUE(db.LoadStockList(list, error)) << error;
    NewStock stock;
    stock.name = "ACME";
    stock.entryMode = EntryFullPrice;
    stock.day = series.days[day].entry;
    stock.longLength = lengths.longLength;
    stock.shortLength = lengths.shortLength;
    stock.chordLength = lengths.chordLength;
    EXPECT_EQ(AddStockRecords(db, list, stock, TradingDateText(series.days[day].date), error), AddOutcome::Added)
        << error;
    db.Close();
    dir.Write("prices.csv", file);
    std::ostringstream out, err;
    EXPECT_EQ(RunQuotefeedCommand({".", "ACME", "prices.csv", "--yes"}, out, err, CalendarDate{2026, 12, 31}), 0) << err.str();
    StockDatabase after("stock");
    EXPECT_TRUE(after.LoadStockList(list, error)) << error;
    EXPECT_TRUE(after.ReadHeader(1, header, error)) << error;
    EXPECT_TRUE(after.ReadWindow(header.firstRecord, window, error)) << error;
  }
};

struct CommandRun {
  int status = 0;
  std::string out, err;
};

// Without `today`, the clock's day.
inline CommandRun RunCommand(const std::vector<std::string>& args, std::optional<CalendarDate> today = std::nullopt) {
  std::ostringstream out, err;
  CommandRun run;
  run.status = today ? stockstats::RunStockstats(args, out, err, *today) : stockstats::RunStockstats(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace stock::fixtures

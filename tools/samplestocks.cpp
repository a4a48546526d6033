// Fills a stock folder with a few demonstration stocks, each with 100 posted
// days of made-up prices (a fixed series, the same on every run), to try the
// tracker's screens and charts on:
//
//   samplestocks DIR/stock
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "kits/dos/count_text.h"
#include "kits/dos/folder_lock.h"
#include "kits/dos/terminal_text.h"
#include "kits/usage/usage.h"
#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"

namespace {

// A small fixed generator, so the series does not depend on the library.
struct Series {
  std::uint32_t state;
  double Next() {  // 0 .. 1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state % 10000) / 10000.0;
  }
};

std::string DateOf(int day) {
  // Trading days from 01/02/95 on, five a week, months of 21 days.
  int month = 1 + (day / 21) % 12;
  int dayOfMonth = 2 + day % 21;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/95", month, dayOfMonth);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  const usage::Program program{
      "samplestocks", {"samplestocks DIR/stock"},
      "Adds three demonstration stocks of 100 days (DEMO AIR, DEMO BANK, DEMO CHIPS) to a stock\n"
      "folder that holds none yet.\n"};
  if (const int status = usage::AnswerHelpOrVersion(program, argc, argv); status >= 0) return status;
  if (argc != 2 || argv[1][0] == '\0') return usage::WrongCommandLine(program, "takes one stock folder");
  const std::string folder = argv[1];
  // One writer per data folder: refused while a program has it.
  dos::FolderLock lock;
  std::string error;
  const dos::LockOutcome locked = lock.Acquire(folder, "samplestocks", dos::LockMode::Exclusive, error);
  if (locked != dos::LockOutcome::Held) {
    std::fprintf(stderr, "samplestocks: %s\n", dos::TerminalSafe(error).c_str());
    return 1;
  }
  // A folder without stock.idx is no stock folder: nothing is made in it.
  std::string index;
  int indexError = 0;
  if (!dos::ReadWholeFile(folder + "/stock.idx", index, indexError)) {
    std::fprintf(stderr, "samplestocks: %s is not a stock folder (stock.idx: %s); lay one out with mkdata\n",
                 dos::TerminalSafe(folder).c_str(), dos::TerminalSafe(dos::FileErrorText(indexError)).c_str());
    return 1;
  }
  stock::StockDatabase db(folder);
  stock::StockList list;
  if (!db.LoadStockList(list, error)) {
    std::fprintf(stderr, "samplestocks: %s\n", dos::TerminalSafe(error).c_str());
    return 1;
  }
  struct Sample {
    const char* name;
    double start;
    double drift;
    std::uint32_t seed;
  } samples[] = {{"DEMO AIR", 24.0, 0.004, 11}, {"DEMO BANK", 61.5, -0.002, 23}, {"DEMO CHIPS", 8.75, 0.006, 37}};
  // All or nothing: a second run would add the stocks twice, a full folder
  // would take only some of them.
  for (const Sample& s : samples)
    for (int i = 1; i <= list.count; ++i)
      if (list.slots[static_cast<std::size_t>(i)].name == s.name) {
        std::fprintf(stderr, "samplestocks: %s already holds %s; nothing was added\n", dos::TerminalSafe(folder).c_str(), s.name);
        return 1;
      }
  if (list.count + static_cast<int>(std::size(samples)) > stock::MaxStocks) {
    std::fprintf(stderr, "samplestocks: %s holds %s; %zu more do not fit (at most %d); nothing was added\n",
                 dos::TerminalSafe(folder).c_str(), dos::TerminalSafe(dos::CountText(list.count, "stock", "stocks")).c_str(), std::size(samples),
                 stock::MaxStocks);
    return 1;
  }
  for (const Sample& s : samples) {
    Series series{s.seed};
    double price = s.start;
    stock::NewStock add;
    add.name = s.name;
    add.entryMode = stock::EntryFullPrice;
    add.day = {static_cast<float>(price * 1.01), static_cast<float>(price * 0.99), static_cast<float>(price), 12000};
    add.longLength = 20;
    add.shortLength = 5;
    add.chordLength = 3;
    if (stock::AddStockRecords(db, list, add, DateOf(0), error) != stock::AddOutcome::Added) {
      std::fprintf(stderr, "samplestocks: %s: %s\n", s.name, dos::TerminalSafe(error).c_str());
      return 1;
    }
    int record = 0;
    for (int i = 1; i <= list.count; ++i)
      if (list.slots[i].name == s.name) record = list.slots[i].headerRecord;
    for (int day = 1; day < 100; ++day) {
      double move = (series.Next() - 0.5) * 0.06 + s.drift;
      price = std::max(0.5, price * (1.0 + move));
      double high = price * (1.0 + series.Next() * 0.02);
      double low = price * (1.0 - series.Next() * 0.02);
      stock::DayEntry entry{static_cast<float>(std::round(high * 100) / 100),
                            static_cast<float>(std::round(low * 100) / 100),
                            static_cast<float>(std::round(price * 100) / 100),
                            static_cast<float>(std::round(5000 + series.Next() * 20000))};
      if (!stock::PostDay(db, record, entry, DateOf(day), error)) {
        std::fprintf(stderr, "samplestocks: %s: %s\n", s.name, dos::TerminalSafe(error).c_str());
        return 1;
      }
    }
    std::printf("%s: 100 days\n", s.name);
  }
  return 0;
}

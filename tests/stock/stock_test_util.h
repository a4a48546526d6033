#pragma once
// Small builders shared by the stock data tests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"

namespace stock::fixtures {

inline std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

template <std::size_t N>
std::string AsString(const std::array<std::uint8_t, N>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// An empty database in the working directory, opened and loaded.
inline void MakeEmptyDatabase(StockDatabase& db, StockList& list) {
  std::string error;
  ASSERT_TRUE(CreateEmptyStockDatabase(".", error)) << error;
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
}

inline NewStock Stock(const std::string& name, float close, int mode = EntryFullPrice) {
  NewStock s;
  s.name = name;
  s.entryMode = mode;
  s.day = DayEntry{close + 1, close - 1, close, 5000};
  s.longLength = 12;
  s.shortLength = 5;
  s.chordLength = 3;
  return s;
}

inline void Add(StockDatabase& db, StockList& list, const NewStock& s, const std::string& date = "03/15/92") {
  std::string error;
  ASSERT_EQ(AddStockRecords(db, list, s, date, error), AddOutcome::Added) << error;
}

// Adds a stock to the database in the working directory (a day of high,
// low, close, volume; lengths 12, 5, 3), posted under 03/15/92.
inline void PutStock(const std::string& name, DayEntry day, int entryMode = EntryFullPrice) {
  StockDatabase db;
  StockList list;
  std::string error;
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  NewStock s;
  s.name = name;
  s.entryMode = entryMode;
  s.day = day;
  s.longLength = 12;
  s.shortLength = 5;
  s.chordLength = 3;
  ASSERT_EQ(AddStockRecords(db, list, s, "03/15/92", error), AddOutcome::Added) << error;
}

// Runs `change` on the database of the working directory in a child process
// that dies without cleaning up, as a killed program would, after it.
inline void DieDuring(const std::function<void(StockDatabase&)>& change) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    StockDatabase child;
    std::string ignored;
    if (!child.Open(ignored)) _exit(2);
    change(child);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A posting to header record 1 that dies once days 0..lastDay of the shifted
// window are written: the journal of the change is left behind.
inline void DieDuringPosting(int lastDay, const std::string& description = "the posting of 03/16/92 to ACME") {
  DieDuring([&](StockDatabase& child) {
    std::string e;
    StockHeader h;
    PriceWindow w;
    child.ReadHeader(1, h, e);
    child.ReadWindow(h.firstRecord, w, e);
    ApplyNewDay(w, h, DayEntry{12, 8, 11, 5}, "03/16/92");
    child.BeginChange({{StockFile::Prices, static_cast<std::int64_t>(h.firstRecord - 1) * PriceRecordSize,
                        WindowDays * PriceRecordSize},
                       {StockFile::Header, 0, HeaderRecordSize}},
                      e, description);
    child.WriteWindowDays(h.firstRecord, w, 0, lastDay, e);
  });
}

}  // namespace stock::fixtures

#pragma once
// What the stock file code shares inside this folder: the file names and
// their labels in messages. Not for other layers.
#include <string>

#include "stock/common/stock_files.h"

namespace stock::files {

inline constexpr const char* kHeaderFile = "stock.hdr";
inline constexpr const char* kPriceFile = "stock.dat";
inline constexpr const char* kIndexFile = "stock.idx";
inline constexpr const char* kJournalFile = "stock.jnl";

// The largest files the formats allow: 44 headers, 50 windows of 100 days.
inline constexpr std::int64_t kMaxHeaderBytes = static_cast<std::int64_t>(MaxStocks) * HeaderRecordSize;
inline constexpr std::int64_t kMaxPriceBytes = static_cast<std::int64_t>(BlockCount) * WindowDays * PriceRecordSize;
// stock.idx: 44 short lines fit many times over.
inline constexpr std::int64_t kMaxIndexBytes = 64 * 1024;

const char* FileLabel(StockFile file);
std::string ErrnoText(int error);

}  // namespace stock::files

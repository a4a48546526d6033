// Lottery data files: any bytes must parse without fault, and a file that
// parses cleanly must come back with the same values once the analyser has
// written it out again (a double quote in a date is written as an
// apostrophe).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lottery/common/lottery_data.h"

namespace {

std::string WrittenDate(std::string date) {
  for (char& c : date)
    if (c == '"') c = '\'';
  return date;
}

bool SameValues(const lottery::LotteryData& a, const lottery::LotteryData& b) {
  if (a.ticketSize != b.ticketSize || a.drawSize != b.drawSize || a.hasPowerBall != b.hasPowerBall ||
      a.highestNumber != b.highestNumber)
    return false;
  for (int i = 1; i <= a.highestNumber; ++i)
    if (a.positionHits[i] != b.positionHits[i] || a.positionOrder[i] != b.positionOrder[i]) return false;
  for (int k = 1; k <= lottery::HistorySlots; ++k) {
    if (WrittenDate(a.drawDates[k]) != b.drawDates[k]) return false;
    for (int j = 1; j <= a.drawSize; ++j)
      if (a.drawings[k][j] != b.drawings[k][j]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  lottery::LotteryData loaded;
  const lottery::NoticeCode notice = lottery::ParseLotteryFile(content, loaded);
  if (notice != lottery::NoticeCode::None && notice != lottery::NoticeCode::OlderFile) std::abort();
  // Even a file refused half way leaves values the writer can lay out.
  const std::string written = lottery::FormatLotteryFile(loaded);
  if (notice != lottery::NoticeCode::None) return 0;

  lottery::LotteryData again;
  if (lottery::ParseLotteryFile(written, again) != lottery::NoticeCode::None) std::abort();
  if (!SameValues(loaded, again)) std::abort();
  return 0;
}

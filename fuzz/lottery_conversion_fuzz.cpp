// Older lottery files: any bytes are sorted into current, older or
// unreadable without fault, and an older file rebuilt into today's layout
// loads with the drawings it held, newest first.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lottery/common/lottery_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const lottery::LotteryFileCheck check = lottery::CheckLotteryFile(content);
  if (check.reason.empty()) std::abort();
  if (check.kind != lottery::LotteryFileKind::Older) return 0;
  const lottery::LotteryData rebuilt = lottery::RebuildLottery(check);
  lottery::LotteryData loaded;
  if (lottery::ParseLotteryFile(lottery::FormatLotteryFile(rebuilt), loaded) != lottery::NoticeCode::None) std::abort();
  for (int k = 1; k <= check.drawings && k <= lottery::HistorySlots; ++k)
    for (int j = 1; j <= loaded.drawSize; ++j)
      if (loaded.drawings[k][j] != check.data.drawings[k][j]) std::abort();
  return 0;
}

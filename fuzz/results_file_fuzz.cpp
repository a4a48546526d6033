// Results files: any bytes are read without fault for a lottery of any
// shape, every row said usable is a drawing the lottery can store, and the
// plan built from them posts only new drawings, oldest first; read in
// pieces, the same bytes give the same rows.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "lottery/common/drawing_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputCursor in(data, size);
  lottery::LotteryShape shape;
  // Three control bytes: power ball, draw size, highest number.
  shape.hasPowerBall = in.Byte() & 1;
  const int draw = 5 + in.Byte() % 7;
  shape.drawSize = shape.hasPowerBall ? 6 : draw;
  shape.highestNumber = shape.drawSize + in.Byte() % (lottery::MaxNumbers - shape.drawSize + 1);
  const std::string_view text = in.Rest();
  const lottery::ResultsFile file = lottery::ReadResultsFile(text, shape, {2026, 12, 20});
  if (!file.fault.empty() && !file.rows.empty()) std::abort();
  // Read in pieces, as a file is read a chunk at a time: the same rows.
  {
    text::TextInMemory pieces(text, 1 + static_cast<std::size_t>(draw + shape.highestNumber) % 11);
    const lottery::ResultsFile again = lottery::ReadResultsFile(pieces, shape, {2026, 12, 20});
    if (again.fault != file.fault || again.rows.size() != file.rows.size() ||
        again.Mapping(shape) != file.Mapping(shape))
      std::abort();
    for (std::size_t r = 0; r < file.rows.size(); ++r)
      if (again.rows[r].line != file.rows[r].line || again.rows[r].numbers != file.rows[r].numbers ||
          again.rows[r].refusal.View() != file.rows[r].refusal.View())
        std::abort();
  }
  for (const lottery::ResultsRow& row : file.rows) {
    if (!row.Usable()) continue;
    if (!text::IsRealDate(row.date)) std::abort();
    std::set<int> regular;
    for (int p = 1; p <= shape.drawSize; ++p) {
      const int n = row.numbers[static_cast<std::size_t>(p)];
      if (n < 1 || n > shape.highestNumber) std::abort();
      if (p <= shape.RegularCount() && !regular.insert(n).second) std::abort();
    }
  }

  lottery::LotteryData lottery;
  lottery.ticketSize = 5;
  lottery.drawSize = static_cast<std::int16_t>(shape.drawSize);
  lottery.hasPowerBall = shape.hasPowerBall ? 1 : 0;
  lottery.highestNumber = static_cast<std::int16_t>(shape.highestNumber);
  lottery.drawDates[1] = "01/01/16";
  for (int p = 1; p <= shape.drawSize; ++p) lottery.drawings[1][p] = static_cast<std::int16_t>(p);
  const lottery::ImportPlan plan = lottery::PlanImport(lottery, file);
  for (std::size_t i = 0; i < plan.toPost.size(); ++i) {
    if (plan.toPost[i].date <= lottery::DrawDate{2016, 1, 1}) std::abort();
    if (i > 0 && !(plan.toPost[i - 1].date < plan.toPost[i].date)) std::abort();
  }
  lottery::PostPlannedDrawings(lottery, plan);
  lottery::LotteryData again;
  if (lottery::ParseLotteryFile(lottery::FormatLotteryFile(lottery), again) != lottery::NoticeCode::None) std::abort();
  return 0;
}

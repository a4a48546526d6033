#include "lottery/common/drawing_import.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "kits/dos/file_io.h"
#include "kits/dos/file_text_source.h"
#include "kits/dos/count_text.h"
#include "lottery/common/data_file_read.h"
#include "lottery/common/number_ranking.h"
#include "lottery/common/post_drawing.h"
#include "lottery/common/startup.h"

namespace lottery {
namespace {

bool StoredSlotHoldsDrawing(const LotteryData& lottery, int slot) { return lottery.drawings[slot][1] != 0; }

// The same drawing: the same numbers in any order, and the same power ball.
bool SameNumbers(const LotteryData& lottery, int slot, const ResultsRow& row) {
  // With a draw size of 6 and a power ball, positions 1 to 5 are compared sorted and position 6 on
  // its own, so a power ball swapped with a regular number makes a different drawing.
  const int drawSize = std::clamp<int>(lottery.drawSize, 0, MaxDrawSize);
  const int regular = lottery.hasPowerBall ? drawSize - 1 : drawSize;
  std::vector<int> stored, read;
  for (int p = 1; p <= regular; ++p) {
    stored.push_back(lottery.drawings[slot][p]);
    read.push_back(row.numbers[static_cast<std::size_t>(p)]);
  }
  std::sort(stored.begin(), stored.end());
  std::sort(read.begin(), read.end());
  if (stored != read) return false;
  return !lottery.hasPowerBall || lottery.drawings[slot][drawSize] == row.numbers[static_cast<std::size_t>(drawSize)];
}

bool SameRowNumbers(const ResultsRow& a, const ResultsRow& b) { return a.numbers == b.numbers; }

// A usable row's date as one number in the order of the dates: its year is
// one a lottery file keeps (1969 to 2068), its month and day real.
std::uint32_t DateKey(const DrawDate& date) {
  return static_cast<std::uint32_t>(date.year) << 9 | static_cast<std::uint32_t>(date.month) << 5 |
         static_cast<std::uint32_t>(date.day);
}


// Refuses every row that shares its date with another: a later repeat of
// the same drawing points at its first line, differing drawings at each other.
void RefuseSharedDates(std::vector<ResultsRow>& rows) {
  // The usable rows by date, in file order within a date: one list, not a
  // node per date, made at its size (growing it would hold two) of eight
  // bytes a row, the date as one number that sorts as the dates do.
  std::size_t usable = 0;
  for (const ResultsRow& row : rows) usable += row.Usable() ? 1 : 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> byDate;
  byDate.reserve(usable);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Usable()) byDate.emplace_back(DateKey(rows[i].date), static_cast<std::uint32_t>(i));
  std::sort(byDate.begin(), byDate.end());
  for (std::size_t begin = 0, end = 0; begin < byDate.size(); begin = end) {
    const DrawDate date = rows[byDate[begin].second].date;
    for (end = begin + 1; end < byDate.size() && byDate[end].first == byDate[begin].first;) ++end;
    if (end - begin < 2) continue;
    const ResultsRow first = rows[byDate[begin].second];
    bool allSame = true;
    for (std::size_t k = begin; k < end; ++k) allSame = allSame && SameRowNumbers(rows[byDate[k].second], first);
    // One text for the whole group, shared by its rows: a file that repeats
    // every drawing many times holds one text per drawing, not per row.
    if (allSame) {
      const RowRefusal repeat("repeat", "repeats the drawing of line " + std::to_string(first.line));
      for (std::size_t k = begin + 1; k < end; ++k) rows[byDate[k].second].Refuse(repeat);
      continue;
    }
    const auto sharedText = [&](const ResultsRow& other) {
      return RowRefusal("shared", "the date " + FullDateText(date) + " is also on line " + std::to_string(other.line) +
                                      " with other numbers");
    };
    const RowRefusal toFirst = sharedText(first);
    rows[byDate[begin].second].Refuse(sharedText(rows[byDate[begin + 1].second]));
    for (std::size_t k = begin + 1; k < end; ++k) rows[byDate[k].second].Refuse(toFirst);
  }
}

}  // namespace

ImportPlan PlanImport(const LotteryData& lottery, const ResultsFile& file) {
  ResultsFile copy;
  copy.fault = file.fault;
  copy.rows = file.rows;
  return PlanImport(lottery, std::move(copy));
}

ImportPlan PlanImport(const LotteryData& lottery, ResultsFile&& file) {
  ImportPlan plan;
  if (!file.fault.empty()) {
    plan.fault = file.fault;
    return plan;
  }
  // The stored drawings by date, read once: a results file of many years
  // meets them on every row older than the newest.
  std::vector<std::pair<DrawDate, int>> storedSlots;
  bool storedDrawings = false;
  for (int k = 1; k <= HistorySlots; ++k) {
    if (!StoredSlotHoldsDrawing(lottery, k)) continue;
    storedDrawings = true;
    if (const auto date = ParseStoredDate(lottery.drawDates[k])) {
      storedSlots.emplace_back(*date, k);
      if (!plan.newestStored || *date > *plan.newestStored) plan.newestStored = date;
    }
  }
  std::sort(storedSlots.begin(), storedSlots.end());
  if (storedDrawings && !plan.newestStored) {
    plan.fault = "none of its stored drawings has a date to tell which rows are new";
    return plan;
  }

  std::vector<ResultsRow>& rows = file.rows;
  RefuseSharedDates(rows);
  for (ResultsRow& row : rows) {
    if (!row.Usable()) continue;
    if (!plan.newestStored || row.date > *plan.newestStored) {
      plan.toPost.push_back(std::move(row));
      continue;
    }
    bool held = false, differs = false;
    const auto from = std::lower_bound(storedSlots.begin(), storedSlots.end(), std::pair<DrawDate, int>(row.date, 0));
    for (auto at = from; at != storedSlots.end() && at->first == row.date; ++at) {
      if (SameNumbers(lottery, at->second, row)) held = true;
      else differs = true;
    }
    if (held) ++plan.alreadyHeld;
    else if (differs) row.Refuse("held", "the lottery holds other numbers for " + FullDateText(row.date));
    else ++plan.older;
  }
  // The refused rows stay where they are, closed up in file order: a file
  // of many refusals is not copied into a second list.
  std::size_t kept = 0;
  for (ResultsRow& row : rows)
    if (!row.Usable()) {
      if (&rows[kept] != &row) rows[kept] = std::move(row);
      ++kept;
    }
  rows.resize(kept);
  if (kept < rows.capacity() / 2) rows.shrink_to_fit();
  plan.refused = std::move(rows);
  rows.clear();
  std::stable_sort(plan.toPost.begin(), plan.toPost.end(),
                   [](const ResultsRow& a, const ResultsRow& b) { return a.date < b.date; });
  return plan;
}

std::string ImportSummary(const std::string& lotteryName, const ImportPlan& plan) {
  std::string out = lotteryName + ": " + dos::CountText(static_cast<int>(plan.toPost.size()), "drawing", "drawings") + " posted";
  if (!plan.toPost.empty())
    out += " (" + dos::RangeText(FullDateText(plan.toPost.front().date), FullDateText(plan.toPost.back().date)) + ")";
  out += ", " + std::to_string(plan.Skipped()) + " skipped (" + std::to_string(plan.alreadyHeld) +
         " already held, " + std::to_string(plan.older) + " older than the newest stored), " +
         dos::CountText(static_cast<int>(plan.refused.size()), "row", "rows") + " refused";
  return out;
}

void PostPlannedDrawings(LotteryData& lottery, const ImportPlan& plan) {
  NumberRanking ranking;
  const BiasWeights weights = BuildBiasWeights();
  // Each drawing goes in as Save Entry posts one after its scan, and the
  // scan's last row ranks without the bias: so the posting does too.
  for (const ResultsRow& row : plan.toPost) {
    lottery.drawDates[0] = StoredDateText(row.date);
    lottery.drawings[0] = row.numbers;
    PostDrawingInMemory(lottery, ranking, 0, weights);
  }
  // Posting changes the hit counts this order is sorted by, so it is derived once, after the last
  // drawing.
  DerivePositionOrder(lottery);
}

// When the write fails the file is as it was, but `lottery` already holds the new drawings;
// posting the plan into it again would enter them twice.
int PostAndWriteImport(const std::string& path, LotteryData& lottery, const ImportPlan& plan) {
  PostPlannedDrawings(lottery, plan);
  return dos::WriteFileAtomically(path, FormatLotteryFile(lottery));
}

ResultsFile LoadResultsFile(const std::string& path, const LotteryShape& shape, const DrawDate& today,
                            codepage::TextEncoding* encoding) {
  // Read a chunk at a time, pass after pass: the rows are held, never the
  // whole text beside them.
  constexpr auto kMost = static_cast<std::int64_t>(MaxResultsFileBytes);
  dos::FileTextSource source;
  ResultsFile file;
  if (const int error = source.Open(path, kMost); error != 0) {
    file.fault = DataFileFault(error, kMost, "a results file");
    return file;
  }
  if (encoding) *encoding = dos::EncodingOfText(source);
  file = ReadResultsFile(source, shape, today);
  if (const int error = source.Error(); error != 0) {
    file = ResultsFile{};
    file.fault = DataFileFault(error, kMost, "a results file");
  }
  return file;
}

ImportRun ImportIntoLotteryFile(const std::string& folder, const std::string& fileName,
                                const std::string& resultsPath, const DrawDate& today) {
  ImportRun run;
  LotteryFileCheck check = CheckLotteryFileAt(folder + fileName);
  if (check.kind == LotteryFileKind::Older) {
    run.fault = fileName + " is an older lottery file (" + check.reason + "); convert it first";
    return run;
  }
  if (check.kind == LotteryFileKind::Unreadable) {
    run.fault = fileName + " cannot be read: " + check.reason;
    return run;
  }
  LotteryData& lottery = check.data;
  lottery.fileName = PadName(fileName);
  ResultsFile results = LoadResultsFile(resultsPath, LotteryShape::Of(lottery), today);
  const bool fileFault = !results.fault.empty();
  const std::size_t rowCount = results.rows.size();
  // The rows go into the plan: a large file is not held twice.
  run.plan = PlanImport(lottery, std::move(results));
  if (!run.plan.fault.empty()) {
    run.fault = (fileFault ? resultsPath : fileName) + ": " + run.plan.fault;
    return run;
  }
  if (run.plan.toPost.empty() && run.plan.Skipped() == 0) {
    run.fault = resultsPath + (rowCount == 1 ? ": its one row cannot be used"
                                             : ": none of its " + std::to_string(rowCount) + " rows can be used");
    return run;
  }
  if (run.plan.toPost.empty()) return run;
  if (int error = PostAndWriteImport(folder + fileName, lottery, run.plan); error != 0) {
    run.fault = fileName + " could not be written (" + dos::FileErrorText(error) + "); it is unchanged";
    return run;
  }
  run.written = true;
  return run;
}

}  // namespace lottery

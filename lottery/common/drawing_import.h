#pragma once
// Drawings from a results file into a lottery: which rows are new, which the
// lottery already holds, which cannot be used, and the posting of the new
// ones, oldest first, through the same routine the analyser posts with.
#include <optional>
#include <string>
#include <vector>

#include "kits/codepage/cp437.h"
#include "lottery/common/draw_date.h"
#include "lottery/common/lottery_conversion.h"
#include "lottery/common/lottery_data.h"
#include "lottery/common/results_file.h"

namespace lottery {

struct ImportPlan {
  std::string fault;                // why nothing can be imported; empty otherwise
  std::optional<DrawDate> newestStored;  // the newest stored drawing's date, when there is one
  std::vector<ResultsRow> toPost;   // newer than the newest stored drawing, oldest first
  int alreadyHeld = 0;              // the lottery holds the same drawing of that date
  int older = 0;                    // older than the newest stored drawing and not held
  std::vector<ResultsRow> refused;  // rows that cannot be used, in file order

  int Skipped() const { return alreadyHeld + older; }
};

// Sorts the rows of `file` for `lottery`. Two rows of one date are refused
// (a repeat of the same drawing only in its later line); a row of a stored
// date whose numbers differ from the stored drawing is refused.
ImportPlan PlanImport(const LotteryData& lottery, const ResultsFile& file);
// The same, taking the rows of `file` over (its rows are left empty).
ImportPlan PlanImport(const LotteryData& lottery, ResultsFile&& file);

// The one line a script gets: "FIVE69PB.LOT: 104 drawings posted (...), ...".
std::string ImportSummary(const std::string& lotteryName, const ImportPlan& plan);

// Posts the plan's drawings into `lottery` oldest first through the
// analyser's posting routine. Nothing is saved.
void PostPlannedDrawings(LotteryData& lottery, const ImportPlan& plan);

// PostPlannedDrawings, then the lottery file `path` replaced in one step.
// `path` is the file as named on disk: the lottery's 13-character fileName
// would cut a longer name. Returns 0, or the errno value with the file
// unchanged.
int PostAndWriteImport(const std::string& path, LotteryData& lottery, const ImportPlan& plan);

// Reads a results file from disk for a lottery of `shape`: only a plain file
// of at most MaxResultsFileBytes is read; `fault` says why another is not.
// With `encoding`, also tells how the file's text is written (from one pass
// more over it), for a screen that quotes it; left alone when the file
// cannot be opened.
ResultsFile LoadResultsFile(const std::string& path, const LotteryShape& shape, const DrawDate& today,
                            codepage::TextEncoding* encoding = nullptr);

struct ImportRun {
  std::string fault;  // why nothing was written; empty when the import ran
  ImportPlan plan;
  bool written = false;  // the lottery file was replaced
};

// The whole import in one call: the lottery `folder` + `fileName` in
// today's layout, the results file, the new drawings posted, and the lottery
// file replaced in one step (not at all when nothing is new). A results file
// none of whose rows can be used is a fault.
ImportRun ImportIntoLotteryFile(const std::string& folder, const std::string& fileName,
                                const std::string& resultsPath, const DrawDate& today);

}  // namespace lottery

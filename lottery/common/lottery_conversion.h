#pragma once
// Older lottery files into today's layout. An older file is one the
// analyser cannot read to its end for want of items: written before the
// position hit counts were kept, or cut short. Its shape and drawings are
// read, the counts are rebuilt by posting the drawings oldest first, and the
// file is written again with the original kept beside it as NAME.OLD.
#include <string>
#include <string_view>

#include "lottery/common/lottery_data.h"

namespace lottery {

enum class LotteryFileKind { Current, Older, Unreadable };

struct LotteryFileCheck {
  LotteryFileKind kind = LotteryFileKind::Unreadable;
  // One line: what a current or older file holds, or why it cannot be read.
  std::string reason;
  // Current: the file as loaded. Older: its shape and its drawings in slots
  // 1..drawings (newest first), the counts not yet rebuilt.
  LotteryData data;
  int drawings = 0;
  int records = 0;           // whole drawing lines read, empty ones included
  int countsHeld = 0;        // position hit counts the file held
  bool lastCutShort = false;  // a last drawing lacking numbers was left out
};

// Which kind of lottery file `bytes` is.
LotteryFileCheck CheckLotteryFile(std::string_view bytes);
// The same for a file on disk: a folder, a special file, a file too large
// to be a lottery file or one that cannot be read is unreadable.
LotteryFileCheck CheckLotteryFileAt(const std::string& path);

// Today's layout of an older file: an empty lottery of its shape into which
// its drawings are posted oldest first, as the analyser posts after a scan.
LotteryData RebuildLottery(const LotteryFileCheck& older);

struct ConversionResult {
  bool changed = false;
  std::string message;  // what was done, or why nothing was
};

// Converts `folder` + `fileName` (the folder "" or ending in "/"). A current
// file is left as it is; an unreadable one too, with the reason. The
// original is copied to NAME.OLD first, which is never overwritten, then the
// file is replaced in one step.
ConversionResult ConvertLotteryFile(const std::string& folder, const std::string& fileName);

// "PICK6.OLD" for "PICK6.LOT".
std::string OldCopyName(const std::string& fileName);

}  // namespace lottery

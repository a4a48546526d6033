#pragma once
// The file converter as a whole. The analyser starts it from UTILITIES >
// FILE CONVERSION with the hand-over block; it lists the lottery files of
// the data folder, converts older ones into today's layout, imports drawings
// from published results files into current ones (or into a lottery it
// builds first, asking the builder's questions), and hands back to the
// analyser. Started from a shell it works in ./lotto and simply ends.
#include <string>
#include <vector>

#include "lottery/common/lottery_conversion.h"
#include "lottery/screens/lottery_screen.h"

namespace lottery {

struct RemakerApp : LotteryScreen {
  bool startedAlone = false;  // no block came with the start: end without starting the analyser
  std::string readOnlyReason;  // why the data folder may not be written; "" when it may
};

// True when the data folder may be written; otherwise says why in a box.
bool MayChangeFiles(RemakerApp& app);

enum class RemakerExit {
  Ended,          // started on its own, or left at the user's wish
  StartedNumbix,  // the analyser took over (only seen by tests)
  StartFailed,    // the analyser could not be started; the user was told
};

// Sets the kit up, runs the file list until the user leaves it, then starts
// "numbix" with the block as it came (unless started on its own).
RemakerExit RunRemaker(RemakerApp& app);

// A lottery file of the data folder and what it is.
struct LotteryEntry {
  std::string fileName;  // as on disk
  LotteryFileCheck check;
};

// Every *.LOT of the working directory (folders of that name too), checked.
std::vector<LotteryEntry> FindLotteries(dos::DosServices& dos);

// "current", "older" or "unreadable".
const char* KindWord(LotteryFileKind kind);

// The file list's line of an entry: name, kind and reason, 72 characters.
std::string EntryLine(const LotteryEntry& entry);

// The box of a chosen file: converts an older one, imports into a current
// one, explains an unreadable one.
void FileAction(RemakerApp& app, const LotteryEntry& entry);

// Picks a results file and imports its new drawings into `fileName` after a
// preview the user confirms.
void ImportDrawings(RemakerApp& app, const std::string& fileName);

// A lottery built by the builder's questions, then an import into it.
// Returns the new lottery's file name, or "" when none was made.
std::string NewLotteryAndImport(RemakerApp& app);

// A box with a text of any length cut into lines at blanks, and Enter, Esc
// or a click on " OK " to go on.
void ShowReport(RemakerApp& app, const std::string& title, const std::string& text);

// The pointer shown (with a mouse) and kept over the controls of the group
// defined last (a lettered choice keeps it over its own buttons).
void ShowPointer(RemakerApp& app);

}  // namespace lottery

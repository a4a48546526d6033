#pragma once
// Several whole files replaced as one change: after a kill at any point,
// and the next start of a program that takes the folder's exclusive lock
// (which runs RecoverFileChange), either every file is old or every file
// is new.
//
//   dos::FileChange change(".");            // the data folder holds the journal
//   change.Replace("PICK6.HIS", history);
//   change.Replace("PICK6.LOT", lottery);
//   if (int error = change.Commit()) ...    // see Commit for what holds then
//
// How: every new content goes to a temporary beside its target (as the
// atomic write does: mode kept, symlinks followed) and is flushed; then the
// journal ".file-change.jnl", naming each temporary and its target with the
// size and check sum of the new content, is written atomically; then the
// temporaries are renamed over their targets, the folders flushed and the
// journal removed. A journal found at start means every temporary was
// complete, so the renames still missing are made, but only once every file
// it names (the temporary, or the target it was already renamed to) holds
// exactly that content. Each file taken alone is always whole, old or new.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

inline constexpr const char* FileChangeJournalName = ".file-change.jnl";

class FileChange {
 public:
  // `folder` holds the journal: the data folder the files belong to.
  explicit FileChange(std::string folder);

  // Adds one file; the same path twice keeps the later content.
  void Replace(const std::string& path, std::string content);

  // 0: every file is new. An error before the journal was on disk: every
  // file is old and nothing is left behind. An error while renaming (rare:
  // the disk failed between two renames): the journal stays and the next
  // RecoverFileChange completes the change.
  int Commit();
  // After a failed Commit, whether the change is left for recovery.
  bool LeftForRecovery() const { return leftForRecovery_; }

 private:
  struct Entry {
    std::string path;
    std::string content;
  };
  std::string folder_;
  std::vector<Entry> entries_;
  bool leftForRecovery_ = false;
};

// One file of a change as its journal names it: the target (a bare name
// when it lies in the journal's folder, else an absolute path) and the
// temporary beside it holding the new content (a bare name).
struct FileChangeStep {
  std::string target;
  std::string temporary;
  std::uint64_t size = 0;  // of the new content
  std::uint64_t hash = 0;  // its 64-bit FNV-1a
};
// The step for `target` whose temporary holds `content`.
FileChangeStep StepFor(std::string target, std::string temporary, std::string_view content);
std::string EncodeFileChangeJournal(const std::vector<FileChangeStep>& steps);
// False for anything but a whole journal of ours whose every temporary is
// one of our temporaries of exactly its target.
bool DecodeFileChangeJournal(std::string_view bytes, std::vector<FileChangeStep>& steps);

// Finishes an interrupted Commit in `folder`. A journal that does not read
// as one of ours (damaged, naming anything but our temporaries beside their
// targets, or files that do not hold the content it names) is never acted
// on: it is renamed to NAME.bad and the report says so. `report` tells in words what was done ("" for nothing).
// Only for a folder this process holds the exclusive lock of.
int RecoverFileChange(const std::string& folder, std::string& report);

}  // namespace dos

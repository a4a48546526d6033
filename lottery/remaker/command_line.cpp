#include "lottery/remaker/command_line.h"

#include <sys/stat.h>

#include "kits/dos/folder_lock.h"
#include "lottery/common/drawing_import.h"

namespace lottery {
namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EndsWithLot(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return tail == ".LOT";
}

}  // namespace

CommandOutcome RunImportCommand(const std::string& dataDir, const std::string& lotteryName,
                                const std::string& resultsPath, const DrawDate& today) {
  CommandOutcome outcome;
  auto fail = [&](std::string why) {
    outcome.status = 1;
    outcome.errors.push_back(std::move(why));
    return outcome;
  };
  std::string folder = dataDir.empty() ? "." : dataDir;
  if (folder.back() != '/') folder += '/';
  if (!IsFolder(folder)) {
    struct stat st {};
    const bool there = ::stat(dataDir.c_str(), &st) == 0;
    return fail("the data folder " + dataDir + (there ? " is not a folder" : " does not exist"));
  }
  if (IsFolder(folder + "lotto")) folder += "lotto/";
  // The lottery is named, never given as a path out of the data folder.
  if (lotteryName.empty() || lotteryName.find('/') != std::string::npos)
    return fail("name the lottery by its file name in the data folder, such as PICK6.LOT");
  const std::string fileName = EndsWithLot(lotteryName) ? lotteryName : lotteryName + ".LOT";

  // One program at a time writes the folder: none may hold it now.
  dos::FolderLock lock;
  std::string why;
  if (lock.Acquire(folder, "remaker", dos::LockMode::Exclusive, why) != dos::LockOutcome::Held)
    return fail(why + "; nothing was written");
  // What the start finished or set aside is said first, as the screens'
  // box does; the exit status stays the import's.
  if (!lock.RecoveryReport().empty()) outcome.errors.push_back(folder + ": " + lock.RecoveryReport());

  const ImportRun run = ImportIntoLotteryFile(folder, fileName, resultsPath, today);
  for (const std::string& line : RefusalLines(run.plan.refused)) outcome.errors.push_back(resultsPath + " " + line);
  if (!run.fault.empty()) return fail(run.fault + "; nothing was written");
  outcome.summary = ImportSummary(fileName, run.plan);
  return outcome;
}

}  // namespace lottery

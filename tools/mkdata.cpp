// Lays out a data directory: DIR/lotto with the settings and index sequence
// file, the clip libraries and two sample lotteries with real drawings, DIR/stock with an empty stock database and an
// empty portfolio. Never overwrites a file that exists.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "kits/dos/file_io.h"
#include "kits/dos/folder_lock.h"
#include "kits/dos/terminal_text.h"
#include "kits/usage/usage.h"
#include "lottery/common/clip_libraries.h"
#include "lottery/common/sample_lotteries.h"
#include "lottery/common/settings_file.h"
#include "stock/common/portfolio.h"
#include "stock/common/stock_file_io.h"
#include "stock/common/stock_files.h"

namespace {

bool MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Why a name mkdata lays out is taken by what no program can read as that
// file ("is a folder, not a file"), or "" when it is free or a file (kept
// as it is). A link counts as what it points at; one to nothing is said.
std::string TakenBy(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "";
  if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) return "is a link to nothing";
  if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
  if (!S_ISREG(st.st_mode)) return "is not a regular file (a pipe, device or socket)";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const usage::Program program{
      "mkdata", {"mkdata DIR"},
      "Lays out the data folder DIR: DIR/lotto with the settings, the clip libraries and two\n"
      "sample lotteries, DIR/stock with an empty stock database and portfolio. A file that\n"
      "exists is never overwritten.\n"};
  if (const int status = usage::AnswerHelpOrVersion(program, argc, argv); status >= 0) return status;
  if (argc != 2 || argv[1][0] == '\0') return usage::WrongCommandLine(program, "takes one folder");
  std::string root = argv[1];
  std::string lotto = root + "/lotto";
  std::string stock = root + "/stock";
  for (const std::string& folder : {root, lotto, stock}) {
    if (!MakeFolder(folder)) {
      std::fprintf(stderr, "mkdata: cannot create the folder %s: %s\n", dos::TerminalSafe(folder).c_str(), std::strerror(errno));
      return 1;
    }
  }
  // One writer per data folder: nothing is laid out while a program has one.
  dos::FolderLock lottoLock, stockLock;
  for (auto [lock, folder] : {std::pair{&lottoLock, lotto}, std::pair{&stockLock, stock}}) {
    std::string message;
    if (lock->Acquire(folder, "mkdata", dos::LockMode::Exclusive, message) != dos::LockOutcome::Held) {
      std::fprintf(stderr, "mkdata: %s\n", dos::TerminalSafe(message).c_str());
      return 1;
    }
  }
  std::string settings = lotto + "/" + lottery::SettingsFileName;
  std::vector<std::pair<std::string, std::string>> files = lottery::ClipLibraries();
  for (auto& sample : lottery::SampleLotteries()) files.push_back(sample);
  // A name taken by a folder, a pipe or a dangling link, or a settings file
  // kept that no program can use, leaves a data directory the programs
  // refuse: each is said, and nothing is laid out until it is moved away.
  std::vector<std::string> taken;
  std::vector<std::string> laidOut = {settings};
  for (const auto& file : files) laidOut.push_back(lotto + "/" + file.first);
  for (const char* name : {stock::files::kIndexFile, stock::files::kHeaderFile, stock::files::kPriceFile, stock::PortfolioFileName})
    laidOut.push_back(stock + "/" + name);
  for (const std::string& name : laidOut)
    if (const std::string why = TakenBy(name); !why.empty()) taken.push_back(name + " " + why);
  if (taken.empty() && Exists(settings))
    if (const std::string fault = lottery::SettingsFileFault(settings); !fault.empty())
      taken.push_back(settings + " " + fault + " (remove it for the shipped one)");
  for (const std::string& why : taken)
    std::fprintf(stderr, "mkdata: %s: nothing was laid out\n", dos::TerminalSafe(why).c_str());
  if (!taken.empty()) {
    lottoLock.ReleaseUntouched();  // the lock files this run made go too
    stockLock.ReleaseUntouched();
    return 1;
  }
  if (!Exists(settings) && !lottery::WriteDefaultSettingsFile(settings)) {
    std::fprintf(stderr, "mkdata: cannot write %s\n", dos::TerminalSafe(settings).c_str());
    return 1;
  }
  for (const auto& [name, bytes] : files) {
    std::string path = lotto + "/" + name;
    const int error = dos::CreateFileAtomically(path, bytes);
    if (error != 0 && error != EEXIST) {
      std::fprintf(stderr, "mkdata: cannot write %s: %s\n", dos::TerminalSafe(path).c_str(), dos::TerminalSafe(dos::FileErrorText(error)).c_str());
      return 1;
    }
  }
  std::string error;
  std::vector<std::string> made;
  if (!stock::CreateEmptyStockDatabase(stock, error, &made)) {
    std::fprintf(stderr, "mkdata: %s\n", dos::TerminalSafe(error).c_str());
    return 1;
  }
  if (!made.empty()) {
    std::string names;
    for (const std::string& name : made) names += (names.empty() ? "" : ", ") + name;
    std::printf("mkdata: an empty stock database was laid out in %s: %s\n", dos::TerminalSafe(stock).c_str(), dos::TerminalSafe(names).c_str());
  }
  return 0;
}

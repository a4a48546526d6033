#include "kits/dos/data_root.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "kits/dos/program_search.h"

extern char** environ;

namespace dos {
namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes `path` and the folders above it that are missing (mode 0700, as
// the XDG rules ask for folders they lead to); 0 or an errno value.
int MakeFolders(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return IsFolder(path) ? 0 : ENOTDIR;
}

std::string Absolute(const std::string& path, const std::string& workingFolder) {
  if (path.empty() || path[0] == '/') return path;
  return workingFolder + "/" + path;
}

// Runs the suite's mkdata on `root` and waits: "" when it laid it out,
// otherwise why not.
std::string LayOut(const std::string& root) {
  std::string lookedIn;
  const std::string mkdata = FindSuiteProgram("mkdata", &lookedIn);
  if (mkdata.empty()) return "the program mkdata that lays it out is not installed (looked in " + lookedIn + ")";
  char* argv[] = {const_cast<char*>(mkdata.c_str()), const_cast<char*>(root.c_str()), nullptr};
  pid_t child = 0;
  if (const int error = ::posix_spawn(&child, mkdata.c_str(), nullptr, nullptr, argv, environ); error != 0)
    return "mkdata could not be started: " + std::string(std::strerror(error));
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return "mkdata could not be waited for: " + std::string(std::strerror(errno));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "mkdata could not lay it out";
  return "";
}

}  // namespace

std::string UserDataRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kSuiteFolderName;
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return "";
  return std::string(home) + "/.local/share/" + kSuiteFolderName;
}

DataRootChoice ChooseDataRoot(const std::string& subfolder, const std::string& dataOption,
                               const std::string& workingFolder) {
  DataRootChoice choice;
  if (!dataOption.empty()) {
    choice.root = Absolute(dataOption, workingFolder);
    return choice;
  }
  if (const char* data = std::getenv("DATA"); data && *data) {
    choice.root = Absolute(data, workingFolder);
    return choice;
  }
  // A folder holding either side's data is a data folder: the other side's
  // program is told its part is missing there rather than sent elsewhere.
  if (IsFolder(workingFolder + "/lotto") || IsFolder(workingFolder + "/stock")) {
    choice.root = workingFolder;
    return choice;
  }
  // Inside a data folder's lotto/ or stock/: the program is told to start
  // one folder up rather than sent to another data folder.
  const std::string last = workingFolder.substr(workingFolder.find_last_of('/') + 1);
  if (last == "lotto" || last == "stock") {
    choice.root = workingFolder;
    return choice;
  }
  const std::string user = UserDataRoot();
  if (user.empty()) {
    choice.error = "no data folder here (no " + subfolder +
                   "/ in the working folder), and neither XDG_DATA_HOME nor HOME names a folder of your own; "
                   "give one with --data DIR";
    return choice;
  }
  choice.userFolder = true;
  if (!IsFolder(user + "/" + subfolder)) {
    if (const int error = MakeFolders(user); error != 0) {
      choice.error = "cannot make the data folder " + user + ": " + std::strerror(error);
      return choice;
    }
    if (const std::string why = LayOut(user); !why.empty()) {
      choice.error = "cannot lay out the data folder " + user + ": " + why;
      return choice;
    }
    choice.laidOut = true;
  }
  choice.root = user;
  return choice;
}

}  // namespace dos

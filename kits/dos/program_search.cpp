/*
 * Finds a sibling program by trying folders worked out from the running program's own path. The
 * folder list is built from the path text alone; each candidate is then checked on disk, and the
 * first runnable file wins.
 */
#include "kits/dos/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include "kits/dos/program_start.h"

namespace dos {
namespace {

// `path` without its last part ("" for a name alone).
std::string Parent(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastPart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The regular-file test is needed because X_OK also holds for a folder that may be searched.
bool Executable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> ProgramFolders(const std::string& own) {
  std::vector<std::string> folders{own};
  const std::string parent = Parent(own);
  // The root becomes an empty prefix, so "/bin" gives "/lib/textsuite" and not "//lib/textsuite".
  const std::string prefix = parent == "/" ? "" : parent;
  if (LastPart(own) == kSuiteFolderName && LastPart(parent) == "lib") {
    // PREFIX/lib/textsuite: the user's commands are in PREFIX/bin.
    const std::string top = Parent(parent);
    folders.push_back((top == "/" ? "" : top) + "/bin");
  } else if (!parent.empty()) {
    folders.push_back(prefix + "/lib/" + kSuiteFolderName);
  }
  return folders;
}

std::string FindSuiteProgram(const std::string& name, std::string* lookedIn) {
  // A slash could lead out of the listed folders; `lookedIn` stays untouched on this return.
  if (name.empty() || name.find('/') != std::string::npos) return "";
  const std::vector<std::string> folders = ProgramFolders(ProgramDirectory());
  if (lookedIn) lookedIn->clear();
  for (const std::string& folder : folders) {
    if (lookedIn) *lookedIn += (lookedIn->empty() ? "" : " and ") + folder;
    const std::string path = folder + "/" + name;
    if (Executable(path)) return path;
  }
  return "";
}

}  // namespace dos

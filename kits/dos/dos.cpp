
/*
 * Carries out DOS-style file, drive, clock and program-start requests with POSIX calls. Paths lose
 * their drive prefix first, and a path not found as spelled is looked up again without regard to
 * case in its last part. ChangeDirectory and FileProbe do that lookup through the virtual
 * FindFiles, so an override of it changes them too. StartProgram puts the hand-over block into the
 * environment as hex and replaces the process; the started program gets the bytes back from
 * TakeHandoverBlock, which works only once because it removes the variable.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "kits/dos/date_time.h"
#include "kits/dos/dos_names.h"
#include "kits/dos/dos_services.h"
#include "kits/dos/program_search.h"
#include "kits/dos/program_start.h"
#include "kits/dos/suite_program.h"

namespace dos {
namespace {

// The hand-over block travels in this environment variable as hex text; the
// started program takes it and removes it, so nothing started later sees it.
constexpr const char* kHandoverVariable = "SUITE_HANDOVER_BLOCK";

bool SameFolderName(const std::string& a, const std::string& b) {
  // The loop indexes b by the length of a, so the sizes must agree first.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Splits "a:dir/PICK*.LOT" into the folder to search and the name pattern. A
// drive prefix names the one drive there is, so it is dropped.
void SplitPattern(const std::string& pattern, std::string& folder, std::string& name) {
  // Only a letter before the colon counts as a drive: "a:dir/PICK*.LOT" gives folder "dir" and
  // name "PICK*.LOT".
  const bool drive = pattern.size() >= 2 && pattern[1] == ':' && std::isalpha(static_cast<unsigned char>(pattern[0]));
  std::string p = pattern.substr(drive ? 2 : 0);
  std::replace(p.begin(), p.end(), '\\', '/');
  const size_t slash = p.rfind('/');
  // Without a slash the folder is "."; a slash at the very start must give "/", since the text
  // before it is empty.
  folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : p.substr(0, slash);
  name = slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string StripDrive(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return path.substr(2);
  return path;
}

}  // namespace

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  // Iterative match with back-tracking on the last '*'.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    // A '?' uses up exactly one character, so "PICK?.LOT" does not match "PICK.LOT".
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      // Lets the last '*' take one more character and tries the rest again. With "*.lot" against
      // "a.b.lot", the first dot matches but 'b' is not 'l', so the star grows from "a" to "a.b"
      // and the rest then fits.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

int DosServices::ChangeDirectory(const std::string& path) {
  std::string target = StripDrive(path);
  if (::chdir(target.c_str()) == 0) return 0;
  // Kept now because the search below overwrites errno; the caller gets the reason the first
  // attempt failed.
  int error = errno;
  // DOS names ignore case: try the folder whose name matches without regard to it.
  if (error == ENOENT && target.find('/') == std::string::npos) {
    for (const FoundFile& f : FindFiles("*", kAttrDirectory))
      if (f.directory && SameFolderName(f.name, target) && ::chdir(f.name.c_str()) == 0) return 0;
  }
  return error;
}

std::vector<FoundFile> DosServices::FindFiles(const std::string& pattern, int attributes) {
  std::string folder, name;
  SplitPattern(pattern, folder, name);
  std::vector<FoundFile> found;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return found;
  while (dirent* entry = ::readdir(dir)) {
    std::string n = entry->d_name;
    if (n == "." || n == "..") continue;
    if (!WildcardMatch(name, n)) continue;
    std::string full = folder == "." ? n : folder + "/" + n;
    struct stat st {};
    // stat follows links, so a link to a file counts as a file and a dangling link is left out.
    if (::stat(full.c_str(), &st) != 0) continue;
    bool isDir = S_ISDIR(st.st_mode);
    if (isDir && !(attributes & kAttrDirectory)) continue;
    if (!isDir && !S_ISREG(st.st_mode)) continue;
    found.push_back({n, isDir});
  }
  ::closedir(dir);
  // readdir promises no order. Names sort by byte value, so upper case comes before lower case.
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

int DosServices::FileProbe(const std::string& path) {
  std::string p = StripDrive(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) return -errno;
    // Not there under this spelling: look for it without regard to case.
    std::string folder, name;
    SplitPattern(p, folder, name);
    // The name serves as a search pattern here, so each hit must also equal it in full; otherwise
    // a '*' in the name would report some other file.
    for (const FoundFile& f : FindFiles(folder == "." ? name : folder + "/" + name, kAttrDirectory))
      if (SameFolderName(f.name, name)) return f.directory ? 2 : 1;
    return 0;
  }
  if (S_ISDIR(st.st_mode)) return 2;
  return 1;
}

int DosServices::CurrentDrive() { return 3; }

int DosServices::DriveReady(int drive) { return drive == 3 ? 0 : 15; }

DateTime DosServices::Now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec};
}

std::string DosServices::StartProgram(const std::string& name, const std::vector<std::uint8_t>& block) {
  // The refusal and the search both come before the environment or the terminal is touched, so a
  // return from either has nothing to undo.
  if (startRefusal)
    if (const std::string why = startRefusal(); !why.empty())
      return "The program \"" + name + "\" cannot be started: " + why + ".";
  std::string lookedIn;
  const std::string path = FindSuiteProgram(name, &lookedIn);
  if (path.empty()) return "The program \"" + name + "\" is not installed (looked in " + lookedIn + ").";
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : block) {
    // High digit first: 47 becomes "2f". Hex also carries zero bytes, which would end an
    // environment value early.
    hex.push_back(kHex[b >> 4]);
    hex.push_back(kHex[b & 15]);
  }
  ::setenv(kHandoverVariable, hex.c_str(), 1);
  if (beforeStart) beforeStart(IsSuiteProgram(path));
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  // Saved before the clean-up and the hook can change errno.
  int error = errno;
  ::unsetenv(kHandoverVariable);
  if (afterFailedStart) afterFailedStart();
  return "The program \"" + name + "\" could not be started: " + std::strerror(error);
}

std::vector<std::uint8_t> TakeHandoverBlock() {
  std::vector<std::uint8_t> block;
  const char* value = std::getenv(kHandoverVariable);
  if (!value) return block;
  // Copied before unsetenv, after which the pointer from getenv may no longer hold.
  std::string hex = value;
  ::unsetenv(kHandoverVariable);
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Damaged text gives an empty block, the same result as no block at all, never a partial one.
  if (hex.size() % 2 != 0) return {};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return {};
    block.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return block;
}

std::string ProgramDirectory() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  // readlink adds no terminating zero, so the length must come from n.
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string ExistingSpelling(const std::string& path) {
  std::string p = StripDrive(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) return p;
  std::string folder, name;
  SplitPattern(p, folder, name);
  // A pattern has no single spelling on disk, so it goes back without its drive but otherwise
  // unchanged.
  if (name.find_first_of("*?") != std::string::npos) return p;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return p;
  std::string found = p;
  while (dirent* entry = ::readdir(dir)) {
    // Only the last part is matched without regard to case; the folder must exist as spelled. If
    // several names differ only in case, the first one readdir returns wins.
    if (SameFolderName(entry->d_name, name)) {
      found = folder == "." ? std::string(entry->d_name) : folder + "/" + entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::string TimeText(const DateTime& t) {
  char buffer[16];
  // The remainders bound the width of each field, so the text fits the buffer whatever the values:
  // an hour of 123 prints as "23".
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return buffer;
}

std::string DateText(const DateTime& t) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return buffer;
}

}  // namespace dos

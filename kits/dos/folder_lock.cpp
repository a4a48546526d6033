#include "kits/dos/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kits/dos/file_change.h"
#include "kits/dos/file_io.h"

namespace dos {
namespace {

// The handed-over lock: "FD:DEVICE:INODE:MADE" of the locked folder's
// descriptor, MADE 1 when a program of the chain made the lock file.
constexpr const char* kHandOverVariable = "SUITE_FOLDER_LOCK";

// How old a temporary beside a linked file in another folder must be before
// a start removes it: no write still going on takes that long.
constexpr int kLinkedTemporaryAge = 3600;
// Width of the holder line in the lock file ("numbix 4711" and blanks).
constexpr std::size_t kHolderWidth = 31;

// Whether the listing holds a name the change journal is read by: its own,
// in any case, as the file layer finds a name.
bool MayHoldJournal(const std::vector<FolderEntry>& entries) {
  const std::string journal = FileChangeJournalName;
  for (const FolderEntry& entry : entries) {
    if (entry.name.size() != journal.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < journal.size(); ++i)
      same = std::tolower(static_cast<unsigned char>(entry.name[i])) == std::tolower(static_cast<unsigned char>(journal[i]));
    if (same) return true;
  }
  return false;
}

std::string FullFolderName(const std::string& folder) {
  char buffer[PATH_MAX];
  return ::realpath(folder.c_str(), buffer) ? std::string(buffer) : folder;
}

int Flock(int fd, int operation) {
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

// "folio (process 4711)" from the lock file, or a plain word when it names
// nobody (the file is missing or was emptied: the lock does not depend on it).
std::string HolderText(const std::string& lockPath) {
  File lock;
  if (OpenFile(lockPath, OpenMode::Read, lock) != 0) return "another program";
  char buffer[128];
  std::size_t got = 0;
  if (lock.ReadAt(buffer, sizeof buffer - 1, 0, got) != 0 || got == 0) return "another program";
  buffer[got] = '\0';
  char program[64];
  long pid = 0;
  if (std::sscanf(buffer, "%63s %ld", program, &pid) != 2 || pid <= 0) return "another program";
  for (char* c = program; *c; ++c)
    if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f) *c = '?';
  return std::string(program) + " (process " + std::to_string(pid) + ")";
}

// The folder itself, opened to be locked: its descriptor carries the lock,
// so neither removing nor replacing the name file lets a second writer in.
int OpenFolder(const std::string& folder, File& opened) {
  for (;;) {
    opened = File(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
    if (opened.IsOpen() || errno != EINTR) break;
  }
  return opened.IsOpen() ? 0 : errno;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The name file, opened to write the holder's name in it; created when
// missing (`made` then says so). Never through a symbolic link (ELOOP): the
// name would be written over whatever file the link points at.
int OpenLockFile(const std::string& path, File& lock, bool& made) {
  made = false;
  // Look before opening: opening some devices already does something.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return S_ISLNK(st.st_mode) ? ELOOP : S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
  } else if (errno == ENOENT) {
    made = true;
  }
  File opened;
  for (;;) {
    opened = File(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
    if (opened.IsOpen() || errno != EINTR) break;
  }
  if (!opened.IsOpen()) {
    made = false;
    return errno;
  }
  // Whatever was swapped in between the look and the open is checked again.
  if (::fstat(opened.Descriptor(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return kNotRegularFile;
  lock = std::move(opened);
  return 0;
}

// The folder descriptor the program that started us left for `folder`, or
// an empty handle. A descriptor named for another folder is closed, so its
// lock does not outlive its purpose.
File TakeHandedOverLock(const std::string& folder, bool& madeLockFile) {
  madeLockFile = false;
  const char* value = std::getenv(kHandOverVariable);
  if (!value) return File();
  int fd = -1;
  int made = 0;
  unsigned long long device = 0, inode = 0;
  const int fields = std::sscanf(value, "%d:%llu:%llu:%d", &fd, &device, &inode, &made);
  const bool parsed = fields >= 3 && fd > 2;
  ::unsetenv(kHandOverVariable);
  if (!parsed) return File();
  struct stat held {};
  if (::fstat(fd, &held) != 0 || held.st_dev != device || held.st_ino != inode || !S_ISDIR(held.st_mode))
    return File();  // not ours
  File handed(fd);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  struct stat wanted {};
  if (::stat(folder.c_str(), &wanted) != 0 || !SameFile(wanted, held)) return File();  // closes it
  madeLockFile = fields == 4 && made == 1;
  return handed;
}

}  // namespace

LockOutcome FolderLock::Acquire(const std::string& folder, const std::string& program, LockMode mode,
                                std::string& message) {
  Release();
  message.clear();
  const std::string lockPath = folder + "/" + FolderLockFileName;
  const std::string shown = FullFolderName(folder);
  bool madeBefore = false;  // by the programs that handed the lock on
  File lock = TakeHandedOverLock(folder, madeBefore);
  const bool handedOver = lock.IsOpen();
  const bool writable = ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
  if (!writable) {
    const int why = errno;
    if (why == ENOENT || why == ENOTDIR) {
      message = "the data folder " + shown + " is not there";
      return LockOutcome::Failed;
    }
    // Nobody who shares our view of the folder can write it; its lock still
    // tells us whether somebody else is writing.
    if (!lock.IsOpen()) OpenFolder(folder, lock);
    if (lock.IsOpen() && Flock(lock.Descriptor(), LOCK_SH) != 0) {
      message = "the data folder " + shown + " is in use by " + HolderText(lockPath);
      return LockOutcome::InUse;
    }
    file_ = std::move(lock);
    folder_ = folder;
    mode_ = LockMode::Shared;
    message = "the data folder " + shown + " cannot be written (" + FileErrorText(why) + ")";
    // Only a writer may finish an interrupted save; until one does, the
    // files it changes may not match each other, and the user should know.
    struct stat journal {};
    if (::lstat((folder + "/" + FileChangeJournalName).c_str(), &journal) == 0)
      recovery_ = "An interrupted save waits to be finished in this folder, which cannot be written (" +
                  FileErrorText(why) + "): until a program that may write it starts, the files of that save may "
                  "not match each other.";
    return LockOutcome::ReadOnlyFolder;
  }
  if (!lock.IsOpen()) {
    if (int error = OpenFolder(folder, lock)) {
      message = "the data folder " + shown + " cannot be opened: " + FileErrorText(error);
      return LockOutcome::Failed;
    }
  }
  if (int error = Flock(lock.Descriptor(), mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH)) {
    if (error == EWOULDBLOCK) {
      message = "the data folder " + shown + " is in use by " + HolderText(lockPath);
      return LockOutcome::InUse;
    }
    message = "the data folder " + shown + " cannot be locked: " + FileErrorText(error);
    return LockOutcome::Failed;
  }
  // Name the holder for whoever is refused next, in .folder-lock.
  File name;
  bool made = false;
  if (int error = OpenLockFile(lockPath, name, made)) {
    message = "the lock file " + shown + "/" + FolderLockFileName + " cannot be opened: " +
              (error == ELOOP ? std::string("it is a symbolic link (remove it: no lock is written through one)")
                              : FileErrorText(error));
    return LockOutcome::Failed;
  }
  // The line is padded to a fixed width so the next holder writes over it in
  // place: cutting the file to nothing first cost a third of a millisecond
  // of every start. The file is cut only when it holds more than the line.
  std::string holder = program + " " + std::to_string(::getpid());
  if (holder.size() < kHolderWidth) holder.append(kHolderWidth - holder.size(), ' ');
  holder += '\n';
  std::int64_t size = 0;
  if (name.WriteAt(holder.data(), holder.size(), 0) == 0 && name.Size(size) == 0 &&
      size > static_cast<std::int64_t>(holder.size())) {
    const int cut = name.Truncate(static_cast<std::int64_t>(holder.size()));
    static_cast<void>(cut);
  }
  if (mode == LockMode::Exclusive) {
    // One listing of the folder serves the three checks: the lock keeps
    // every other writer out, so it holds until a finished change renames
    // files, and is then taken again.
    std::vector<FolderEntry> entries;
    const bool listed = ListFolder(folder, entries);
    recovery_.clear();
    if (!listed || MayHoldJournal(entries)) {
      if (int error = RecoverFileChange(folder, recovery_)) {
        message = "an interrupted save in " + shown + " cannot be finished: " + FileErrorText(error);
        if (made) ::unlink(lockPath.c_str());
        return LockOutcome::Failed;
      }
      if (listed) ListFolder(folder, entries);
    }
    if (listed) {
      RemoveStaleTemporaries(folder, entries);
      // Files written through a link to another folder keep their
      // temporaries there; that folder is not locked by us, so only old ones go.
      RemoveStaleTemporariesBesideLinkTargets(folder, entries, kLinkedTemporaryAge);
    }
  }
  file_ = std::move(lock);
  folder_ = folder;
  mode_ = mode;
  takenOver_ = handedOver;
  madeLockFile_ = made || madeBefore;
  return LockOutcome::Held;
}

bool FolderLock::HoldsFolder() const {
  if (!file_.IsOpen() || folder_.empty()) return false;
  struct stat held {}, there {};
  return ::fstat(file_.Descriptor(), &held) == 0 && ::stat(folder_.c_str(), &there) == 0 && SameFile(held, there);
}

std::string FolderLock::HandOverFault() const {
  if (folder_.empty()) return "";
  const std::string shown = FullFolderName(folder_);
  struct stat there {};
  if (::stat(folder_.c_str(), &there) != 0 || !S_ISDIR(there.st_mode)) return "the data folder " + shown + " is not there";
  if (HoldsFolder()) return "";  // still the folder we lock: it is handed over as it stands
  // Another folder under the name: the next program takes it only when nobody has it.
  File other;
  if (OpenFolder(folder_, other) != 0) return "";
  const bool writable = ::faccessat(AT_FDCWD, folder_.c_str(), W_OK, AT_EACCESS) == 0;
  if (Flock(other.Descriptor(), writable ? LOCK_EX : LOCK_SH) == EWOULDBLOCK)
    return "the data folder " + shown + " is in use by " + HolderText(folder_ + "/" + FolderLockFileName);
  return "";
}

void FolderLock::PrepareHandOver() {
  if (!file_.IsOpen()) return;
  struct stat st {};
  if (::fstat(file_.Descriptor(), &st) != 0) return;
  ::fcntl(file_.Descriptor(), F_SETFD, 0);
  const std::string value = std::to_string(file_.Descriptor()) + ":" +
                            std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
                            std::to_string(static_cast<unsigned long long>(st.st_ino)) + ":" +
                            (madeLockFile_ ? "1" : "0");
  ::setenv(kHandOverVariable, value.c_str(), 1);
}

void FolderLock::CancelHandOver() {
  if (file_.IsOpen()) ::fcntl(file_.Descriptor(), F_SETFD, FD_CLOEXEC);
  ::unsetenv(kHandOverVariable);
}

void FolderLock::Release() {
  file_.Close();
  madeLockFile_ = false;
  folder_.clear();
  takenOver_ = false;
  recovery_.clear();
}

void FolderLock::ReleaseUntouched() {
  // Under our exclusive lock nobody else writes the name file: the one we
  // made is ours to take back.
  if (madeLockFile_ && Exclusive() && HoldsFolder()) ::unlink((folder_ + "/" + FolderLockFileName).c_str());
  Release();
}

}  // namespace dos

#include "kits/dos/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <ctime>
#include <vector>

#include "kits/dos/dos_names.h"


namespace dos {
namespace {

constexpr const char kTemporaryMark[] = ".tmp-";
// sizeof counts the closing NUL as well, so 6 - 1 leaves the 5 characters of the mark.
constexpr std::size_t kTemporaryMarkLength = sizeof kTemporaryMark - 1;
constexpr std::size_t kTemporaryRandomLength = 6;  // what mkstemp fills in
constexpr int kMaxLinkDepth = 40;

// The code for an existing thing that is no regular file.
int SpecialFileError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : kNotRegularFile; }

// Renames without replacing an existing file: EEXIST when `to` exists.
int RenameNoReplace(const std::string& from, const std::string& to) {
  // The kernel checks for the name and renames in one step, so a file created at the last moment
  // is not overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two codes mean the flag or the call is not supported here; any other error, EEXIST
  // included, is the real answer.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without the flag: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

// Replace overwrites an existing target; CreateOnly gives EEXIST for one, both before writing and
// again at the rename.
enum class WriteKind { Replace, CreateOnly };

int WriteWhole(const std::string& path, const std::string& content, WriteKind kind) {
  std::string target;
  // A new file is made under its own name, never at the end of a link: one
  // planted there since the caller looked makes the rename below refuse.
  if (kind == WriteKind::CreateOnly) target = path;
  else if (int error = ResolveWriteTarget(path, target)) return error;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && kind == WriteKind::CreateOnly) return EEXIST;
  if (exists && !S_ISREG(old.st_mode)) return SpecialFileError(old.st_mode);

  std::string temporary;
  if (int error = WriteTemporaryBeside(target, content, temporary)) return error;
  const int renamed =
      kind == WriteKind::CreateOnly ? RenameNoReplace(temporary, target)
                                    : (::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno);
  if (renamed != 0) {
    ::unlink(temporary.c_str());
    return renamed;
  }
  return SyncFolder(FolderOf(target));
}

bool AllAlphanumeric(const std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

std::string FileErrorText(int error) {
  if (error == kNotRegularFile) return "not a regular file (a pipe, device or socket)";
  if (error == kChangedWhileRead) return "it changed while it was read";
  return std::strerror(error);
}

File::~File() { Close(); }

// The source is left at -1, so its destructor closes nothing and exactly one handle owns the
// descriptor.
File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed first, or it would leak; the self check above keeps a
    // handle from closing its own.
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

int File::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

// Closing an unopened or already closed handle gives 0, so the destructor may follow an explicit
// Close.
int File::Close() {
  if (fd_ < 0) return 0;
  // The descriptor is gone after close even when it reports EINTR; never retry.
  const int rc = ::close(fd_);
  fd_ = -1;
  return rc == 0 || errno == EINTR ? 0 : errno;
}

// Loops until `size` bytes are in or the file ends: if 60 of 100 bytes arrive, the next call asks
// for 40 at offset + 60. On an error `got` still tells how many came before it. The file position
// does not move, because pread takes its own offset.
int File::ReadAt(void* buffer, std::size_t size, std::int64_t offset, std::size_t& got) const {
  got = 0;
  auto* out = static_cast<char*>(buffer);
  while (got < size) {
    const ssize_t n = ::pread(fd_, out + got, size - got, static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

int File::ReadEvery(void* records, std::size_t size, std::int64_t offset, std::int64_t stride, std::size_t count,
                    std::size_t& got) const {
  got = 0;
  if (stride < 0 || static_cast<std::uint64_t>(stride) < size) return EINVAL;
  auto* out = static_cast<char*>(records);
  const auto gap = static_cast<std::size_t>(stride) - size;
  // The bytes between the records land in one scratch buffer, over and over.
  std::vector<char> between(gap);
  // Two pieces a record, within the system's limit of pieces a call.
  constexpr std::size_t kRecordsACall = 500;
  std::vector<iovec> pieces;
  while (got < count) {
    const std::size_t batch = std::min(count - got, kRecordsACall);
    pieces.clear();
    for (std::size_t k = 0; k < batch; ++k) {
      pieces.push_back({out + (got + k) * size, size});
      if (k + 1 < batch && gap > 0) pieces.push_back({between.data(), gap});
    }
    const std::size_t want = batch * size + (batch - 1) * gap;
    const ssize_t n = ::preadv(fd_, pieces.data(), static_cast<int>(pieces.size()),
                               static_cast<off_t>(offset + static_cast<std::int64_t>(got) * stride));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (static_cast<std::size_t>(n) == want) {
      got += batch;
      continue;
    }
    // Cut short (the end of the file, or a signal): the rest one at a time.
    for (; got < count; ++got) {
      std::size_t one = 0;
      if (const int error = ReadAt(out + got * size, size, offset + static_cast<std::int64_t>(got) * stride, one))
        return error;
      if (one != size) return 0;
    }
  }
  return 0;
}

int File::WriteAt(const void* buffer, std::size_t size, std::int64_t offset) const {
  const auto* in = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n =
        ::pwrite(fd_, in + done, size - done, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing sets no errno, and trying again could loop forever, so it is
    // reported as a full disk.
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int File::ReadToEnd(std::string& content) const {
  // The old content goes first, so after an error `content` holds just the bytes read up to then.
  content.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

int File::Write(const void* buffer, std::size_t size) const { return WriteAll(fd_, buffer, size); }

namespace {

// Must differ from -1, which poll takes as waiting without limit.
constexpr int kStopWaiting = -2;

// The write loop of both WriteAll forms; `waitMs` gives how long a full
// descriptor may be waited on now (-1: as long as it takes), or kStopWaiting
// once the time is up. Without a deadline it touches no clock, so it stays safe in a
// signal handler.
template <typename WaitMs>
int WriteAllWaiting(int fd, const void* data, std::size_t size, bool waitWhenFull, WaitMs waitMs) {
  const auto* in = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, in + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Only a full non-blocking descriptor gets here. With GiveUp the EAGAIN goes straight back
      // to the caller.
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitWhenFull) {
        const int wait = waitMs();
        if (wait == kStopWaiting) return ETIMEDOUT;
        pollfd room{fd, POLLOUT, 0};
        // A poll that times out or is interrupted is no error: the write is tried again, and if
        // still full, waitMs decides whether time is left.
        if (::poll(&room, 1, wait) < 0 && errno != EINTR) return errno;
        continue;
      }
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int WriteAll(int fd, const void* data, std::size_t size, WhenFull whenFull) {
  return WriteAllWaiting(fd, data, size, whenFull == WhenFull::Wait, [] { return -1; });
}

int WriteAll(int fd, const void* data, std::size_t size, std::chrono::steady_clock::time_point deadline) {
  // The deadline is consulted only after a write reports a full descriptor, so data that keeps
  // flowing is not cut off, and it takes a non-blocking `fd` for the limit to apply.
  return WriteAllWaiting(fd, data, size, true, [deadline]() -> int {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return kStopWaiting;
    // The cast drops fractions, so 1 is added to avoid waking just short of the deadline: 1.7 ms
    // left becomes 1, then a wait of 2. A long wait goes in slices of 60000 ms, which also keeps
    // the value within int; with 90000 left, a second round waits for the rest.
    return left > 60000 ? 60000 : static_cast<int>(left) + 1;
  });
}

int File::Sync() const { return ::fsync(fd_) == 0 ? 0 : errno; }

int File::Size(std::int64_t& size) const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return errno;
  size = static_cast<std::int64_t>(st.st_size);
  return 0;
}

int File::Truncate(std::int64_t size) const {
  for (;;) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

int OpenFile(const std::string& path, OpenMode mode, File& file) {
  // Closed before anything can fail, so after an error `file` is not open and cannot be mistaken
  // for the new one.
  file.Close();
  const std::string p = ExistingSpelling(path);
  // Look before opening: opening some devices already does something.
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return SpecialFileError(st.st_mode);
  // O_NONBLOCK keeps the open from waiting on a pipe without a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one, should either have taken the file's place since
  // the look.
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; break;
    case OpenMode::ReadWrite: flags |= O_RDWR; break;
    case OpenMode::ReadWriteCreate: flags |= O_RDWR | O_CREAT; break;
  }
  File opened;
  for (;;) {
    // Assigning a handle that holds -1 over an unopened one makes no system call, so errno from
    // open still stands for the tests below.
    opened = File(::open(p.c_str(), flags, 0666));
    if (opened.IsOpen() || errno != EINTR) break;
  }
  if (!opened.IsOpen()) return errno;
  // Whatever was swapped in between the look and the open is checked again.
  if (::fstat(opened.Descriptor(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return SpecialFileError(st.st_mode);
  // Non-blocking mode was wanted for the open alone; it is cleared while the other status flags
  // stay as they are.
  const int status = ::fcntl(opened.Descriptor(), F_GETFL);
  if (status < 0 || ::fcntl(opened.Descriptor(), F_SETFL, status & ~O_NONBLOCK) != 0) return errno;
  file = std::move(opened);
  return 0;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  int error = 0;
  return ReadWholeFile(path, content, error);
}

bool ReadWholeFile(const std::string& path, std::string& content, int& error) {
  return ReadWholeFile(path, content, error, std::numeric_limits<std::int64_t>::max());
}

bool ReadWholeFile(const std::string& path, std::string& content, int& error, std::int64_t maxBytes) {
  File file;
  std::int64_t size = 0;
  error = OpenFile(path, OpenMode::Read, file);
  if (error == 0) error = file.Size(size);
  if (error == 0 && size > maxBytes) error = EFBIG;
  std::string read;
  // Room for the whole file at once: growing by doubling would hold up to
  // three times a large file while it is read.
  if (error == 0 && size > 0) read.reserve(static_cast<std::size_t>(size));
  if (error == 0) error = file.ReadToEnd(read);
  if (error == 0 && static_cast<std::int64_t>(read.size()) > maxBytes) error = EFBIG;
  if (error == 0) content = std::move(read);
  return error == 0;
}

int ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& content) {
  content.clear();
  // Look before opening, as OpenFile does: opening some devices already
  // does something.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return SpecialFileError(st.st_mode);
  File file;
  for (;;) {
    file = File(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.IsOpen() || errno != EINTR) break;
  }
  if (!file.IsOpen()) return errno;
  if (::fstat(file.Descriptor(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return SpecialFileError(st.st_mode);
  // A regular file reads the same in non-blocking mode: no fcntl to clear
  // it. Only as much room as the file holds (a small file is read by one
  // call); what it grew by since is not read.
  const auto size = static_cast<std::uint64_t>(st.st_size);
  std::string read(size < maxBytes ? static_cast<std::size_t>(size) : maxBytes, '\0');
  std::size_t got = 0;
  if (const int error = file.ReadAt(read.data(), read.size(), 0, got)) return error;
  read.resize(got);
  content = std::move(read);
  return 0;
}

int WriteTemporaryBeside(const std::string& target, const std::string& content, std::string& temporary) {
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return SpecialFileError(old.st_mode);
  // A file we may not write in place is not ours to replace either.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  std::string name = target + kTemporaryMark + std::string(kTemporaryRandomLength, 'X');
  // mkostemp writes the chosen characters over the X's in `name` and creates a new file, never
  // opening an existing one.
  File file(::mkostemp(name.data(), O_CLOEXEC));
  if (!file.IsOpen()) return errno;
  mode_t mode;
  if (exists) {
    mode = old.st_mode & 07777;
    // Keep the owner where the system lets us (root, or an owner keeping
    // its own group); when it refuses, the file stays ours.
    const bool ownerKept = ::fchown(file.Descriptor(), old.st_uid, old.st_gid) == 0;
    static_cast<void>(ownerKept);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkostemp creates with mode 0600, so a new file is given what a plain create would: under
    // umask 022, 0666 becomes 0644.
    mode = 0666 & ~mask;
  }
  int error = file.Write(content);
  // The mode is set after fchown, which may clear set-id bits, and before Sync, so that the flush
  // covers it too.
  if (error == 0 && ::fchmod(file.Descriptor(), mode) != 0) error = errno;
  if (error == 0) error = file.Sync();
  // Close runs whatever happened before, but its error counts only when there is no earlier one.
  if (const int closed = file.Close(); error == 0) error = closed;
  if (error != 0) {
    ::unlink(name.c_str());
    return error;
  }
  temporary = std::move(name);
  return 0;
}

int WriteFileAtomically(const std::string& path, const std::string& content) {
  return WriteWhole(path, content, WriteKind::Replace);
}

int CreateFileAtomically(const std::string& path, const std::string& content) {
  // The name in any case counts as taken, as DOS names ignore case.
  struct stat st {};
  // lstat does not follow links, so a symlink counts as taken even when its target is missing.
  if (::lstat(ExistingSpelling(path).c_str(), &st) == 0) return EEXIST;
  return WriteWhole(path, content, WriteKind::CreateOnly);
}

std::string TemporaryNamePattern(const std::string& name) {
  return name + kTemporaryMark + std::string(kTemporaryRandomLength, '?');
}

bool IsTemporaryName(const std::string& name) {
  const std::size_t tail = kTemporaryMarkLength + kTemporaryRandomLength;
  // At least one character must stand before the mark. "PICK6.HIS.tmp-a1B2c3" has 20 characters
  // and the tail 11, so the mark is looked for at position 9.
  if (name.size() <= tail) return false;
  const std::size_t mark = name.size() - tail;
  return name.compare(mark, kTemporaryMarkLength, kTemporaryMark) == 0 &&
         AllAlphanumeric(name, mark + kTemporaryMarkLength);
}

bool IsTemporaryOf(const std::string& name, const std::string& base) {
  // Equal lengths leave no room for extra characters between `base` and the mark, so the temporary
  // of a longer name that starts with `base` does not match.
  return IsTemporaryName(name) && name.size() == TemporaryNamePattern(base).size() &&
         name.compare(0, base.size(), base) == 0;
}

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  while (dirent* entry = ::readdir(dir))
    entries.push_back({entry->d_name, entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN});
  ::closedir(dir);
  return true;
}

namespace {

// Removes the regular files in `folder` whose names `ours` accepts (only
// those `olderThanSeconds` old unless that is 0); the number removed.
int RemoveTemporariesIn(const std::string& folder, const std::vector<FolderEntry>& entries,
                        const std::function<bool(const std::string&)>& ours, int olderThanSeconds) {
  const std::time_t before = std::time(nullptr) - olderThanSeconds;
  int removed = 0;
  for (const FolderEntry& entry : entries) {
    if (!ours(entry.name)) continue;
    const std::string full = folder + "/" + entry.name;
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (olderThanSeconds > 0 && st.st_mtime > before) continue;
    if (::unlink(full.c_str()) == 0) ++removed;
  }
  if (removed > 0) SyncFolder(folder);
  return removed;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& folder, int olderThanSeconds) {
  std::vector<FolderEntry> entries;
  return ListFolder(folder, entries) ? RemoveStaleTemporaries(folder, entries, olderThanSeconds) : 0;
}

int RemoveStaleTemporaries(const std::string& folder, const std::vector<FolderEntry>& entries,
                           int olderThanSeconds) {
  return RemoveTemporariesIn(folder, entries, IsTemporaryName, olderThanSeconds);
}

int RemoveStaleTemporariesBesideLinkTargets(const std::string& folder, int olderThanSeconds) {
  std::vector<FolderEntry> entries;
  return ListFolder(folder, entries) ? RemoveStaleTemporariesBesideLinkTargets(folder, entries, olderThanSeconds)
                                     : 0;
}

int RemoveStaleTemporariesBesideLinkTargets(const std::string& folder, const std::vector<FolderEntry>& entries,
                                            int olderThanSeconds) {
  char buffer[PATH_MAX];
  std::string here;  // the folder's real name, worked out at the first link
  std::vector<std::string> targets;
  for (const FolderEntry& entry : entries) {
    if (!entry.maybeLink) continue;
    const std::string full = folder + "/" + entry.name;
    struct stat st {};
    std::string target;
    if (::lstat(full.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || ResolveWriteTarget(full, target) != 0) continue;
    // Only a target beside which an atomic write would have put its temporary.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) continue;
    if (here.empty()) {
      if (!::realpath(folder.c_str(), buffer)) return 0;
      here = buffer;
    }
    if (::realpath(FolderOf(target).c_str(), buffer) && buffer != here)
      targets.push_back(std::string(buffer) + "/" + BaseNameOf(target));
  }
  int removed = 0;
  for (const std::string& target : targets) {
    const std::string base = BaseNameOf(target);
    std::vector<FolderEntry> beside;
    if (!ListFolder(FolderOf(target), beside)) continue;
    removed += RemoveTemporariesIn(
        FolderOf(target), beside, [&](const std::string& name) { return IsTemporaryOf(name, base); },
        olderThanSeconds);
  }
  return removed;
}

// Follows links by hand because the final name need not exist: a dangling link resolves to the
// name it points to, where the file will be created. After 40 links without an end the answer is
// ELOOP.
int ResolveWriteTarget(const std::string& path, std::string& target) {
  std::string p = ExistingSpelling(path);
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      target = p;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      target = p;
      return 0;
    }
    char link[4096];
    const ssize_t n = ::readlink(p.c_str(), link, sizeof link - 1);
    if (n < 0) return errno;
    const std::string to(link, static_cast<std::size_t>(n));
    if (to.empty()) return ENOENT;
    const std::string folder = FolderOf(p);
    // A relative link counts from the folder of the link itself: "data/A" pointing to "../B"
    // becomes "data/../B".
    p = to.front() == '/' || folder == "." ? to : folder + "/" + to;
  }
  return ELOOP;
}

int RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return errno;
  // Flushed even when the file was already gone, as an earlier removal may not have reached the
  // disk.
  return SyncFolder(FolderOf(path));
}

int SetFileAside(const std::string& path, std::string& aside) {
  for (int n = 1; n < 100; ++n) {
    aside = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
    const int error = RenameNoReplace(path, aside);
    if (error == 0) return SyncFolder(FolderOf(path));
    // Only a taken name moves on to the next number; any other error would come back for each of
    // them.
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

int SyncFolder(const std::string& folder) {
  File dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.IsOpen()) return errno;
  const int rc = dir.Sync();
  // These codes come from file systems that cannot flush a folder or are read-only, and are no
  // failure of the change itself.
  return rc == EINVAL || rc == EROFS ? 0 : rc;
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/x" must give "/", because cutting at the slash would leave an empty name.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace dos

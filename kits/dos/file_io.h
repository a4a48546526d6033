#pragma once
// The one file layer every program and tool of the suite reads and writes
// through. What it promises:
//
//   - Only regular files (or symlinks to one) are opened. A pipe, device or
//     socket in place of a data file is refused at once (kNotRegularFile),
//     never waited on: the open itself does not block.
//   - Reads and writes are whole: a short transfer is continued and EINTR
//     retried here, so callers never loop.
//   - WriteFileAtomically replaces a file only once the new content is on
//     disk: a temporary file beside the target (TemporaryNameFor), fsync,
//     rename, fsync of the folder. The replaced file's permission bits (and
//     owner, where allowed) are kept; a symlink is followed and its target
//     replaced, beside the target, so the link stays a link. A file that
//     exists under another mix of case keeps its spelling. A file we may
//     not write (made read-only) is not replaced: EACCES, as a write in
//     place would give.
//   - CreateFileAtomically does the same for a file that must not exist yet:
//     an interrupted creation leaves nothing under the name.
//   - Temporary files have one recognisable name form, so a start-up under
//     the folder lock (folder_lock.h) removes those an interrupted write left.
//
// Error codes: 0 for success, otherwise an errno value or kNotRegularFile;
// FileErrorText turns either into words for a message.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// A pipe, device, socket or other special file where a data file belongs.
inline constexpr int kNotRegularFile = 0x10000;
// A file read in several passes (file_text_source.h) that changed between them.
inline constexpr int kChangedWhileRead = 0x10001;

// "No such file or directory", "is not a regular file (a pipe or device)", ...
std::string FileErrorText(int error);

// An open file descriptor, closed when the handle goes.
class File {
 public:
  File() = default;
  explicit File(int fd) : fd_(fd) {}
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  // Gives up ownership without closing.
  int Release();
  // Closes; 0 or errno (a failed close can mean lost data on some systems).
  int Close();

  // Up to `size` bytes at `offset`; `got` is less only at the end of the file.
  int ReadAt(void* buffer, std::size_t size, std::int64_t offset, std::size_t& got) const;
  // `count` records of `size` bytes, the first at `offset` and each next one
  // `stride` bytes (at least `size`) further, in one system call where the
  // system reads it all; `got` is the number of records read whole, fewer
  // at the end of the file. 0, or errno (EINVAL for a stride below `size`).
  int ReadEvery(void* records, std::size_t size, std::int64_t offset, std::int64_t stride, std::size_t count,
                std::size_t& got) const;
  // All `size` bytes at `offset` (ENOSPC when the system takes none).
  int WriteAt(const void* buffer, std::size_t size, std::int64_t offset) const;
  // Everything from the current position to the end.
  int ReadToEnd(std::string& content) const;
  // All bytes at the current position (files and pipes).
  int Write(const void* buffer, std::size_t size) const;
  int Write(const std::string& bytes) const { return Write(bytes.data(), bytes.size()); }
  int Sync() const;
  int Size(std::int64_t& size) const;
  int Truncate(std::int64_t size) const;

 private:
  int fd_ = -1;
};

enum class OpenMode {
  Read,             // the file must exist
  ReadWrite,        // the file must exist
  ReadWriteCreate,  // created empty (mode 0666 less the umask) when missing
};

// Opens `path` (a "c:" drive prefix dropped; found without regard to case
// when it is not there as spelt), refusing anything but a regular file.
// Descriptors are close-on-exec.
int OpenFile(const std::string& path, OpenMode mode, File& file);

// What WriteAll does when a descriptor in non-blocking mode is full.
enum class WhenFull {
  Wait,    // wait until it takes more (poll), never spinning
  GiveUp,  // EAGAIN (a signal handler restoring a terminal must not hang)
};

// Writes all `size` bytes to `fd` (a file, pipe or terminal): a short write
// is continued and EINTR retried. 0 or errno. Uses only calls that are safe
// in a signal handler.
int WriteAll(int fd, const void* data, std::size_t size, WhenFull whenFull = WhenFull::Wait);
// The same, waiting for room no later than `deadline`: ETIMEDOUT once it
// passed with bytes still unwritten (a pipe whose reader stopped reading).
int WriteAll(int fd, const void* data, std::size_t size, std::chrono::steady_clock::time_point deadline);

// The whole content of a regular file, found as OpenFile finds it.
bool ReadWholeFile(const std::string& path, std::string& content);
bool ReadWholeFile(const std::string& path, std::string& content, int& error);
// The same for a file that may hold at most `maxBytes`: EFBIG for a larger
// one (also one that grows past it while being read), nothing read then.
bool ReadWholeFile(const std::string& path, std::string& content, int& error, std::int64_t maxBytes);

// Up to the first `maxBytes` of the regular file at exactly `path` (no
// search for another mix of case: for a file whose name is matched as
// spelt, such as a compiled terminal description). 0 or errno, or
// kNotRegularFile for a pipe or device, which is not opened.
int ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& content);

// Replaces (or creates) `path` with `content` as described above.
int WriteFileAtomically(const std::string& path, const std::string& content);
// Creates `path` with `content`; EEXIST when it (or the name in another
// case) is already there, which is then left untouched.
int CreateFileAtomically(const std::string& path, const std::string& content);

// The first half of the atomic write, for changes of several files
// (file_change.h): `content` in a flushed temporary beside `target` (already
// resolved), with the mode and owner of the file it is to replace.
int WriteTemporaryBeside(const std::string& target, const std::string& content, std::string& temporary);

// Where a whole-file write keeps its new content until the rename:
// "NAME.tmp-" and six characters, beside NAME.
std::string TemporaryNamePattern(const std::string& name);
bool IsTemporaryName(const std::string& name);
// Whether `name` is one of our temporaries of the file named `base`.
bool IsTemporaryOf(const std::string& name, const std::string& base);
// Removes every temporary of that form directly in `folder`; the number
// removed. Only for a folder this process holds the exclusive lock of, or,
// with `olderThanSeconds`, for one shared by programs that may be writing
// now: a temporary that old belongs to no write still going on.
int RemoveStaleTemporaries(const std::string& folder, int olderThanSeconds = 0);

// The same beside the targets of the symlinks in `folder` that lead out of
// it: the temporaries of exactly each target's name, when at least
// `olderThanSeconds` old (that folder is not ours to lock, so a write of
// somebody else's may be going on there). The number removed.
int RemoveStaleTemporariesBesideLinkTargets(const std::string& folder, int olderThanSeconds);

// One entry of a folder listing: its name, and whether it may be a symlink
// (its type says so, or the file system does not say).
struct FolderEntry {
  std::string name;
  bool maybeLink = true;
};
// The entries of `folder` ("." and ".." among them); false when it cannot
// be listed.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries);
// The two removals above over a listing of `folder` taken while this
// process holds its exclusive lock, so the start-up checks list it once.
int RemoveStaleTemporaries(const std::string& folder, const std::vector<FolderEntry>& entries,
                           int olderThanSeconds = 0);
int RemoveStaleTemporariesBesideLinkTargets(const std::string& folder, const std::vector<FolderEntry>& entries,
                                            int olderThanSeconds);

// The file a write of `path` lands in: the existing spelling of the name,
// symlinks followed to their final target. ELOOP for a cycle.
int ResolveWriteTarget(const std::string& path, std::string& target);

// Removes `path` and flushes its folder; a file already gone counts as
// removed. 0 or errno.
int RemoveFile(const std::string& path);

// Renames a file that must not be acted on to the first free name of
// `path.bad`, `path.bad2`, ... `path.bad99` (an earlier one is never replaced,
// so each stays for whoever looks into what went wrong) and flushes the
// folder; `aside` gets the name chosen. 0 or errno (EEXIST when all are taken).
int SetFileAside(const std::string& path, std::string& aside);

// Flushes a folder's entries (after a rename or unlink in it). 0 or errno;
// file systems that cannot flush a folder count as success.
int SyncFolder(const std::string& folder);
// The folder holding `path` ("." for a bare name).
std::string FolderOf(const std::string& path);
// The last part of `path` (the whole of a bare name).
std::string BaseNameOf(const std::string& path);

}  // namespace dos

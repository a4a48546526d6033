/*
 * Replaces several files as one change that survives an interruption. Commit writes each new
 * content to a temporary beside its target, then a journal naming all of them, then renames the
 * temporaries and removes the journal. Until the journal is in place a failure drops the
 * temporaries and leaves the targets alone; after that the change can only go forward.
 * RecoverFileChange, given the same folder, finishes the renames from a journal left behind, once
 * every file has been checked against it.
 */
#include "kits/dos/file_change.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "kits/dos/file_io.h"
#include "kits/dos/checksum.h"
#include "kits/dos/le_bytes.h"

namespace dos {
namespace {

constexpr char kMagic[] = "FILECHG2";
constexpr char kEndMark[] = "FILECEND";
// Counts the eight letters of each mark without the terminating zero of the array.
constexpr std::size_t kMarkLength = 8;
// Commit and the decoder both apply this limit, so a longer list is refused before it is written.
constexpr std::uint32_t kMaxEntries = 64;
constexpr std::uint32_t kMaxNameLength = PATH_MAX;
// More than the largest journal of kMaxEntries steps.
constexpr std::int64_t kMaxJournalBytes = 2 * 1024 * 1024;

// Empty on failure, with errno left from realpath for the caller to return.
std::string RealFolder(const std::string& folder) {
  char buffer[PATH_MAX];
  return ::realpath(folder.c_str(), buffer) ? std::string(buffer) : std::string();
}

// A target without a slash lies in the journal's folder; any other is a full path already.
std::string TargetPath(const std::string& folder, const std::string& target) {
  return target.find('/') == std::string::npos ? folder + "/" + target : target;
}

std::string TemporaryPath(const std::string& folder, const FileChangeStep& entry) {
  return FolderOf(TargetPath(folder, entry.target)) + "/" + entry.temporary;
}

}  // namespace

// The size and hash let recovery tell the finished content from anything else found under the
// name.
FileChangeStep StepFor(std::string target, std::string temporary, std::string_view content) {
  return {std::move(target), std::move(temporary), content.size(), Fnv1a64(content)};
}

std::string EncodeFileChangeJournal(const std::vector<FileChangeStep>& entries) {
  ByteWriter out;
  out.Bytes(std::string_view(kMagic, kMarkLength));
  out.U32(static_cast<std::uint32_t>(entries.size()));
  for (const FileChangeStep& e : entries) {
    out.U32(static_cast<std::uint32_t>(e.target.size()));
    out.Bytes(e.target);
    out.U32(static_cast<std::uint32_t>(e.temporary.size()));
    out.Bytes(e.temporary);
    out.U64(e.size);
    out.U64(e.hash);
  }
  // The sum covers everything written so far, the opening mark included, and is computed before
  // its own eight bytes are added.
  out.U64(Fnv1a64(out.Data()));
  out.Bytes(std::string_view(kEndMark, kMarkLength));
  return out.Take();
}

namespace {

// A name the journal may hold: no empty part, no "." or ".." part.
bool PlainPath(const std::string& path, bool mayHaveFolders) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  if (!mayHaveFolders && path.find('/') != std::string::npos) return false;
  std::size_t start = path.front() == '/' ? 1 : 0;
  if (start == 0 && path.find('/') != std::string::npos) return false;  // folders only as absolute paths
  // The "<=" gives a trailing slash one more round: "/a/" ends in an empty part and is refused.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool DecodeFileChangeJournal(std::string_view bytes, std::vector<FileChangeStep>& entries) {
  entries.clear();
  // The smallest frame is two marks of 8 bytes, a count of 4 and a sum of 8, 28 in all; the substr
  // calls below rely on this.
  if (bytes.size() < 2 * kMarkLength + 12) return false;
  if (bytes.substr(0, kMarkLength) != std::string_view(kMagic, kMarkLength)) return false;
  if (bytes.substr(bytes.size() - kMarkLength) != std::string_view(kEndMark, kMarkLength)) return false;
  // In a journal of 100 bytes the body is the first 84, followed by the sum at 84 to 91 and the
  // end mark at 92 to 99.
  const std::string_view body = bytes.substr(0, bytes.size() - kMarkLength - 8);
  ByteReader hash(bytes.substr(body.size(), 8));
  if (hash.U64() != Fnv1a64(body)) return false;
  ByteReader in(body.substr(kMarkLength));
  const std::uint32_t count = in.U32();
  if (!in.Ok() || count == 0 || count > kMaxEntries) return false;
  std::set<std::string> targets;
  for (std::uint32_t i = 0; i < count; ++i) {
    FileChangeStep e;
    const std::uint32_t targetLength = in.U32();
    // The length is checked before the name is read, so a wild number is turned away first.
    if (!in.Ok() || targetLength > kMaxNameLength) return false;
    e.target = std::string(in.Bytes(targetLength));
    const std::uint32_t temporaryLength = in.U32();
    if (!in.Ok() || temporaryLength > kMaxNameLength) return false;
    e.temporary = std::string(in.Bytes(temporaryLength));
    e.size = in.U64();
    e.hash = in.U64();
    if (!in.Ok()) return false;
    // Only our own temporary of exactly this target, beside it.
    if (!PlainPath(e.target, true) || !PlainPath(e.temporary, false)) return false;
    if (!IsTemporaryOf(e.temporary, BaseNameOf(e.target))) return false;
    // Two steps for one target would make the result depend on their order.
    if (!targets.insert(e.target).second) return false;
    entries.push_back(std::move(e));
  }
  // Bytes left over after the last step also make the journal invalid.
  return in.AtEnd();
}

namespace {

// Whether `path` holds exactly the step's new content.
bool HoldsNewContent(const std::string& path, const FileChangeStep& step) {
  std::string content;
  int error = 0;
  // Reading is limited to the expected size. The minimum with INT64_MAX keeps the cast from
  // turning a huge journalled size negative.
  const auto most = static_cast<std::int64_t>(std::min<std::uint64_t>(step.size, INT64_MAX));
  return ReadWholeFile(path, content, error, most) && content.size() == step.size && Fnv1a64(content) == step.hash;
}

// Before anything is renamed: every step's temporary, or its target once it
// was renamed, holds the new content the journal names. "" or the first
// file that does not.
std::string FileNotAsJournalled(const std::string& folder, const std::vector<FileChangeStep>& entries) {
  for (const FileChangeStep& e : entries) {
    const std::string temporary = TemporaryPath(folder, e);
    struct stat st {};
    // Only ENOENT counts as already renamed. An interrupted run can leave some steps renamed and
    // others not, so this is decided for each step.
    const bool renamed = ::lstat(temporary.c_str(), &st) != 0 && errno == ENOENT;
    const std::string path = renamed ? TargetPath(folder, e.target) : temporary;
    if (!HoldsNewContent(path, e)) return BaseNameOf(path);
  }
  return "";
}

// Renames every temporary still there over its target and flushes the
// folders. 0 or the first error.
int FinishRenames(const std::string& folder, const std::vector<FileChangeStep>& entries) {
  std::set<std::string> folders;
  for (const FileChangeStep& e : entries) {
    const std::string temporary = TemporaryPath(folder, e);
    const std::string target = TargetPath(folder, e.target);
    struct stat st {};
    if (::lstat(temporary.c_str(), &st) != 0) {
      // Skipping finished steps makes the function repeatable: a second run carries on where the
      // first stopped.
      if (errno == ENOENT) continue;  // renamed before the interruption
      return errno;
    }
    if (!S_ISREG(st.st_mode)) return kNotRegularFile;
    if (::rename(temporary.c_str(), target.c_str()) != 0) return errno;
    folders.insert(FolderOf(target));
  }
  // The folders are flushed before the callers remove the journal; otherwise a power loss could
  // keep the removal but lose a rename. The set flushes a folder once however many files it
  // received.
  for (const std::string& f : folders)
    if (int error = SyncFolder(f)) return error;
  return 0;
}

int RemoveJournal(const std::string& folder) { return RemoveFile(folder + "/" + FileChangeJournalName); }

}  // namespace

FileChange::FileChange(std::string folder) : folder_(folder.empty() ? "." : std::move(folder)) {}

// Nothing reaches the disk until Commit. A second call with the same path text overwrites the
// content and keeps its place; different spellings of one file are caught in Commit.
void FileChange::Replace(const std::string& path, std::string content) {
  for (Entry& e : entries_)
    if (e.path == path) {
      e.content = std::move(content);
      return;
    }
  entries_.push_back({path, std::move(content)});
}

int FileChange::Commit() {
  leftForRecovery_ = false;
  if (entries_.empty()) return 0;
  if (entries_.size() > kMaxEntries) return E2BIG;
  const std::string journalFolder = RealFolder(folder_);
  if (journalFolder.empty()) return errno;
  std::vector<FileChangeStep> journal;
  // Removes the temporaries of the steps recorded so far and passes the error through, so a
  // failing return can be written in one line.
  auto dropTemporaries = [&](int error) {
    for (const FileChangeStep& e : journal) ::unlink(TemporaryPath(folder_, e).c_str());
    return error;
  };
  for (const Entry& entry : entries_) {
    std::string target;
    if (int error = ResolveWriteTarget(entry.path, target)) return dropTemporaries(error);
    const std::string targetFolder = RealFolder(FolderOf(target));
    if (targetFolder.empty()) return dropTemporaries(errno);
    FileChangeStep e;
    // A file in the journal's own folder is stored by bare name, so recovery finds it by whatever
    // path that folder is given. Files elsewhere need their resolved full path.
    e.target = targetFolder == journalFolder ? BaseNameOf(target) : targetFolder + "/" + BaseNameOf(target);
    for (const FileChangeStep& other : journal)
      if (other.target == e.target) return dropTemporaries(EINVAL);  // two paths, one file
    std::string temporary;
    if (int error = WriteTemporaryBeside(TargetPath(journalFolder, e.target), entry.content, temporary))
      return dropTemporaries(error);
    // The temporary's base name is enough, since it lies in the target's folder and TemporaryPath
    // joins the two again.
    journal.push_back(StepFor(std::move(e.target), BaseNameOf(temporary), entry.content));
  }
  // From here on the change happens: the journal on disk means every new
  // content is complete and the renames may be finished by recovery.
  if (int error = WriteFileAtomically(folder_ + "/" + FileChangeJournalName, EncodeFileChangeJournal(journal)))
    return dropTemporaries(error);
  // The temporaries stay on failure from here on: some targets may already be new, and recovery
  // needs the rest to complete the set.
  if (int error = FinishRenames(journalFolder, journal)) {
    leftForRecovery_ = true;
    return error;
  }
  // If this fails, the files are already replaced; recovery then finds no temporaries, checks the
  // targets instead and removes the journal.
  return RemoveJournal(folder_);
}

// Returns 0 with an empty report when there is no journal. A report with text tells that a save
// was completed or that a journal was set aside.
int RecoverFileChange(const std::string& folder, std::string& report) {
  report.clear();
  const std::string journalPath = folder + "/" + FileChangeJournalName;
  std::string bytes;
  int error = 0;
  // A journal over the size limit is treated as damaged below, not as a read error.
  if (!ReadWholeFile(journalPath, bytes, error, kMaxJournalBytes) && error != EFBIG)
    return error == ENOENT ? 0 : error;
  const std::string journalFolder = RealFolder(folder);
  if (journalFolder.empty()) return errno;
  std::vector<FileChangeStep> entries;
  std::string unlike;
  // The order matters: only a journal that decodes has steps to check, and unlike stays empty for
  // a damaged one, which picks the wording of the report.
  if (error == EFBIG || !DecodeFileChangeJournal(bytes, entries) ||
      !(unlike = FileNotAsJournalled(journalFolder, entries)).empty()) {
    std::string setAside;
    // Moving the journal out of the way keeps the next start from meeting it again, while its
    // bytes remain for inspection.
    if (const int asideError = SetFileAside(journalPath, setAside)) return asideError;
    report = (unlike.empty() ? std::string("A damaged change journal")
                             : "A change journal naming " + unlike + " as it is not") +
             " was set aside as " + BaseNameOf(setAside) + "; nothing was changed.";
    return 0;
  }
  // On an error the journal stays, so the next call can try again.
  if ((error = FinishRenames(journalFolder, entries)) != 0) return error;
  std::string names;
  for (const FileChangeStep& e : entries) names += (names.empty() ? "" : ", ") + BaseNameOf(e.target);
  report = "An interrupted save was completed: " + names + ".";
  return RemoveJournal(folder);
}

}  // namespace dos

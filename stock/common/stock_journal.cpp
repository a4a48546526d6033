// The undo journal of the changes that write several records: the old bytes
// of every region about to change, the old file sizes and the old stock.idx,
// flushed to disk before the change is written and removed once it is; a
// journal found when the database opens is played back, so an interrupted
// change leaves the files as they were before it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "kits/dos/dos.h"
#include "stock/common/stock_file_io.h"
#include "stock/common/stock_files.h"

namespace stock {

using namespace files;

namespace {

constexpr const char kJournalMagic[] = "STKJNL01";
constexpr const char kJournalEnd[] = "STKJEND!";

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool GetU64(const std::string& in, std::size_t& pos, std::uint64_t& v) {
  if (pos + 8 > in.size()) return false;
  v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[pos + i])) << (8 * i);
  pos += 8;
  return true;
}

bool GetBytes(const std::string& in, std::size_t& pos, std::uint64_t length, std::string& out) {
  if (length > in.size() || pos + length > in.size()) return false;
  out = in.substr(pos, length);
  pos += length;
  return true;
}

}  // namespace

bool StockDatabase::BeginChange(const std::vector<ChangeRegion>& regions, std::string& error) {
  if (changing_) {
    error = "a change of the stock files is already under way";
    return false;
  }
  if (!IsOpen()) {
    error = "the stock files are not open";
    return false;
  }
  Journal journal;
  journal.headerSize = FileSizeOf(headerFd_);
  journal.priceSize = FileSizeOf(priceFd_);
  int readError = 0;
  journal.indexExisted = ReadFileText(PathOf(kIndexFile), journal.indexContent, readError);
  if (!journal.indexExisted && readError != ENOENT) {
    error = std::string(kIndexFile) + " cannot be read: " + ErrnoText(readError);
    return false;
  }
  for (const ChangeRegion& region : regions) {
    if (region.file == StockFile::Index) continue;
    int fd = region.file == StockFile::Header ? headerFd_ : priceFd_;
    std::int64_t size = region.file == StockFile::Header ? journal.headerSize : journal.priceSize;
    std::int64_t begin = std::max<std::int64_t>(region.offset, 0);
    std::int64_t end = std::min<std::int64_t>(region.offset + region.length, size);
    if (end <= begin) continue;  // beyond the old end: the truncation restores it
    SavedRegion saved{region.file, begin, std::string(static_cast<std::size_t>(end - begin), '\0')};
    std::size_t got = 0;
    if (!PreadAll(fd, saved.bytes.data(), saved.bytes.size(), begin, got) || got != saved.bytes.size()) {
      error = std::string(FileLabel(region.file)) + " cannot be read";
      return false;
    }
    journal.regions.push_back(std::move(saved));
  }
  std::string bytes(kJournalMagic, 8);
  PutU64(bytes, static_cast<std::uint64_t>(journal.headerSize));
  PutU64(bytes, static_cast<std::uint64_t>(journal.priceSize));
  bytes += journal.indexExisted ? '\1' : '\0';
  PutU64(bytes, journal.indexContent.size());
  bytes += journal.indexContent;
  PutU64(bytes, journal.regions.size());
  for (const SavedRegion& saved : journal.regions) {
    bytes += static_cast<char>(saved.file);
    PutU64(bytes, static_cast<std::uint64_t>(saved.offset));
    PutU64(bytes, saved.bytes.size());
    bytes += saved.bytes;
  }
  PutU64(bytes, Fnv1a(bytes));
  bytes.append(kJournalEnd, 8);
  int rc = dos::WriteFileAtomically(PathOf(kJournalFile), bytes);
  if (rc != 0) {
    error = std::string(kJournalFile) + " cannot be written: " + ErrnoText(rc) + "; nothing was changed";
    ::unlink(PathOf(kJournalFile).c_str());
    return false;
  }
  pending_ = std::move(journal);
  changing_ = true;
  return true;
}

bool StockDatabase::CommitChange(std::string& error) {
  if (!changing_) return true;
  if (::fsync(headerFd_) != 0 || ::fsync(priceFd_) != 0) {
    int rc = errno;
    RollBackChange();
    error = "the stock files cannot be flushed to disk: " + ErrnoText(rc) + "; the change was undone";
    return false;
  }
  changing_ = false;
  pending_ = Journal{};
  return RemoveJournal(error);
}

void StockDatabase::RollBackChange() {
  if (!changing_) return;
  std::string ignored;
  // When putting the old bytes back fails too, the journal stays and the
  // next Open tries again.
  if (ApplyJournal(pending_, ignored)) RemoveJournal(ignored);
  changing_ = false;
  pending_ = Journal{};
}

bool StockDatabase::ApplyJournal(const Journal& journal, std::string& error) {
  for (const SavedRegion& saved : journal.regions) {
    int fd = saved.file == StockFile::Header ? headerFd_ : priceFd_;
    if (!PwriteAll(fd, saved.bytes.data(), saved.bytes.size(), saved.offset)) {
      error = std::string(FileLabel(saved.file)) + " cannot be restored: " + ErrnoText(errno);
      return false;
    }
  }
  if (::ftruncate(headerFd_, static_cast<off_t>(journal.headerSize)) != 0 ||
      ::ftruncate(priceFd_, static_cast<off_t>(journal.priceSize)) != 0) {
    error = "the stock files cannot be restored: " + ErrnoText(errno);
    return false;
  }
  if (::fsync(headerFd_) != 0 || ::fsync(priceFd_) != 0) {
    error = "the stock files cannot be flushed to disk: " + ErrnoText(errno);
    return false;
  }
  if (journal.indexExisted) {
    int rc = dos::WriteFileAtomically(PathOf(kIndexFile), journal.indexContent);
    if (rc != 0) {
      error = std::string(kIndexFile) + " cannot be restored: " + ErrnoText(rc);
      return false;
    }
  } else if (::unlink(PathOf(kIndexFile).c_str()) != 0 && errno != ENOENT) {
    error = std::string(kIndexFile) + " cannot be removed: " + ErrnoText(errno);
    return false;
  }
  return true;
}

bool StockDatabase::RemoveJournal(std::string& error) {
  if (::unlink(PathOf(kJournalFile).c_str()) != 0 && errno != ENOENT) {
    error = std::string(kJournalFile) + " cannot be removed: " + ErrnoText(errno);
    return false;
  }
  SyncFolderOf(PathOf(kJournalFile));
  return true;
}

bool StockDatabase::RecoverJournal(std::string& error) {
  // Temporary files of whole-file writes that never reached their rename.
  for (const char* name : {kJournalFile, kIndexFile}) {
    const std::string pattern = PathOf(std::string(name) + ".tmp-*");
    const std::string folder = pattern.substr(0, pattern.size() - (std::string(name) + ".tmp-*").size());
    for (const dos::FoundFile& stale : dos::DosServices().FindFiles(pattern, 0))
      ::unlink((folder + stale.name).c_str());
  }
  std::string bytes;
  int readError = 0;
  if (!ReadFileText(PathOf(kJournalFile), bytes, readError)) {
    if (readError == ENOENT) return true;
    error = std::string(kJournalFile) + " cannot be read: " + ErrnoText(readError);
    return false;
  }
  Journal journal;
  bool complete = false;
  do {
    if (bytes.size() < 32 || bytes.compare(0, 8, kJournalMagic) != 0) break;
    if (bytes.compare(bytes.size() - 8, 8, kJournalEnd) != 0) break;
    std::string body = bytes.substr(0, bytes.size() - 16);
    std::size_t hashPos = bytes.size() - 16;
    std::uint64_t hash = 0;
    if (!GetU64(bytes, hashPos, hash) || hash != Fnv1a(body)) break;
    std::size_t pos = 8;
    std::uint64_t value = 0;
    if (!GetU64(body, pos, value)) break;
    journal.headerSize = static_cast<std::int64_t>(value);
    if (!GetU64(body, pos, value)) break;
    journal.priceSize = static_cast<std::int64_t>(value);
    if (pos >= body.size()) break;
    journal.indexExisted = body[pos++] != 0;
    if (!GetU64(body, pos, value) || !GetBytes(body, pos, value, journal.indexContent)) break;
    std::uint64_t count = 0;
    if (!GetU64(body, pos, count)) break;
    bool ok = true;
    for (std::uint64_t i = 0; i < count && ok; ++i) {
      SavedRegion saved{StockFile::Prices, 0, {}};
      if (pos >= body.size()) {
        ok = false;
        break;
      }
      int file = body[pos++];
      if (file != static_cast<int>(StockFile::Header) && file != static_cast<int>(StockFile::Prices)) {
        ok = false;
        break;
      }
      saved.file = static_cast<StockFile>(file);
      std::uint64_t length = 0;
      ok = GetU64(body, pos, value) && GetU64(body, pos, length) && GetBytes(body, pos, length, saved.bytes);
      saved.offset = static_cast<std::int64_t>(value);
      if (ok) journal.regions.push_back(std::move(saved));
    }
    complete = ok && pos == body.size();
  } while (false);
  if (!complete) return RemoveJournal(error);  // written only partly: nothing was changed after it
  if (!ApplyJournal(journal, error)) {
    error = "an interrupted change of the stock files cannot be undone: " + error;
    return false;
  }
  return RemoveJournal(error);
}

}  // namespace stock

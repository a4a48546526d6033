// The undo journal of the changes that write several records: the old bytes
// of every region about to change, the old file sizes and the old stock.idx,
// flushed to disk before the change is written and removed once it is; a
// journal found when the database opens is checked against the files and
// played back, so an interrupted change leaves the files as they were before
// it. The byte layout and the checks are in stock_journal_format.h.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "kits/dos/file_io.h"
#include "stock/common/portfolio.h"
#include "stock/common/stock_file_io.h"
#include "stock/common/stock_files.h"
#include "stock/common/stock_journal_format.h"

namespace stock {

using namespace files;

namespace {

// Far more than the largest journal: a whole stock.idx and folio.dat, one
// window and every header record.
constexpr std::int64_t kMaxJournalBytes = 1024 * 1024;

std::int64_t SizeOf(const dos::File& file) {
  std::int64_t size = 0;
  return file.Size(size) == 0 ? size : 0;
}

// Whether the file at `path` holds exactly `content` already. An undo
// rewrites a whole file only when it does not: most changes never touch the
// file, and rewriting it needs room for a second copy, which a full disk,
// the very cause of many a rolled-back change, does not have.
bool HoldsContent(const std::string& path, const std::string& content) {
  std::string now;
  int error = 0;
  return dos::ReadWholeFile(path, now, error, static_cast<std::int64_t>(content.size())) && now == content;
}

}  // namespace

bool StockDatabase::BeginChange(const std::vector<ChangeRegion>& regions, std::string& error,
                                const std::string& description) {
  if (changing_) {
    error = "a change of the stock files is already under way";
    return false;
  }
  if (!Writable(error)) return false;
  if (!IsOpen()) {
    error = "the stock files are not open";
    return false;
  }
  // A journal on disk outside a change is one that could not be played back
  // after a failed change; a new one would take its place.
  if (struct stat st {}; ::lstat(PathOf(kJournalFile).c_str(), &st) == 0) {
    error = "an interrupted change of the stock files is waiting to be undone (" + std::string(kJournalFile) +
            "), which the next opening of the stock files does; nothing was changed";
    return false;
  }
  if (std::string fault = ChangeRegionsFault(regions); !fault.empty()) {
    // The start-up would refuse to undo such a change: never make one.
    error = "a change of " + fault + " cannot be journalled; nothing was changed";
    return false;
  }
  auto journal = std::make_unique<StockJournal>();
  journal->headerSize = SizeOf(header_);
  journal->priceSize = SizeOf(prices_);
  journal->description = description.substr(0, 200);
  int readError = 0;
  journal->indexExisted = dos::ReadWholeFile(PathOf(kIndexFile), journal->indexContent, readError);
  if (!journal->indexExisted && readError != ENOENT) {
    error = std::string(kIndexFile) + " cannot be read: " + ErrnoText(readError);
    return false;
  }
  const auto keepsPortfolio = [](const ChangeRegion& r) { return r.file == StockFile::Portfolio; };
  if (std::any_of(regions.begin(), regions.end(), keepsPortfolio)) {
    // folio.dat's old bytes go into the journal, so that an undo puts the
    // portfolio back with the stock files.
    journal->portfolioKept = true;
    if (!dos::ReadWholeFile(PathOf(PortfolioFileName), journal->portfolioContent, readError)) {
      error = std::string(PortfolioFileName) + " cannot be read: " + ErrnoText(readError) + "; nothing was changed";
      return false;
    }
    if (std::string fault = KeptPortfolioFault(journal->portfolioContent); !fault.empty()) {
      error = std::string(PortfolioFileName) + " cannot be kept for an undo (" + fault + "); nothing was changed";
      return false;
    }
  }
  for (const ChangeRegion& region : regions) {
    if (region.file == StockFile::Index || region.file == StockFile::Portfolio) continue;
    journal->written.push_back(region);
    const dos::File& file = region.file == StockFile::Header ? header_ : prices_;
    const std::int64_t size = region.file == StockFile::Header ? journal->headerSize : journal->priceSize;
    const std::int64_t begin = std::max<std::int64_t>(region.offset, 0);
    const std::int64_t end = std::min<std::int64_t>(region.offset + region.length, size);
    if (end <= begin) continue;  // beyond the old end: the truncation restores it
    StockJournal::Saved saved{region.file, begin, std::string(static_cast<std::size_t>(end - begin), '\0')};
    std::size_t got = 0;
    if (file.ReadAt(saved.bytes.data(), saved.bytes.size(), begin, got) != 0 || got != saved.bytes.size()) {
      error = std::string(FileLabel(region.file)) + " cannot be read";
      return false;
    }
    journal->saved.push_back(std::move(saved));
  }
  const int rc = dos::WriteFileAtomically(PathOf(kJournalFile), EncodeStockJournal(*journal));
  if (rc != 0) {
    error = std::string(kJournalFile) + " cannot be written: " + ErrnoText(rc) + "; nothing was changed";
    return false;
  }
  pending_ = std::move(journal);
  changing_ = true;
  return true;
}

bool StockDatabase::CommitChange(std::string& error) {
  if (!changing_) return true;
  if (!FlushChange(error)) {
    RollBackChange();
    error += "; the change was undone";
    return false;
  }
  changing_ = false;
  pending_.reset();
  return RemoveJournal(error);
}

bool StockDatabase::FlushChange(std::string& error) {
  if (!changing_) return true;
  int rc = header_.Sync();
  if (rc == 0) rc = prices_.Sync();
  if (rc == 0) return true;
  error = "the stock files cannot be flushed to disk: " + ErrnoText(rc);
  return false;
}

void StockDatabase::RollBackChange() {
  if (!changing_) return;
  std::string ignored;
  // When putting the old bytes back fails too, the journal stays and the
  // next Open tries again.
  if (ApplyJournal(*pending_, ignored)) RemoveJournal(ignored);
  changing_ = false;
  pending_.reset();
}

bool StockDatabase::ApplyJournal(const StockJournal& journal, std::string& error) {
  for (const StockJournal::Saved& saved : journal.saved) {
    const dos::File& file = saved.file == StockFile::Header ? header_ : prices_;
    if (int rc = file.WriteAt(saved.bytes.data(), saved.bytes.size(), saved.offset)) {
      error = std::string(FileLabel(saved.file)) + " cannot be restored: " + ErrnoText(rc);
      return false;
    }
  }
  int rc = header_.Truncate(journal.headerSize);
  if (rc == 0) rc = prices_.Truncate(journal.priceSize);
  if (rc != 0) {
    error = "the stock files cannot be restored: " + ErrnoText(rc);
    return false;
  }
  rc = header_.Sync();
  if (rc == 0) rc = prices_.Sync();
  if (rc != 0) {
    error = "the stock files cannot be flushed to disk: " + ErrnoText(rc);
    return false;
  }
  if (journal.indexExisted) {
    if (!HoldsContent(PathOf(kIndexFile), journal.indexContent))
      rc = dos::WriteFileAtomically(PathOf(kIndexFile), journal.indexContent);
    if (rc != 0) {
      error = std::string(kIndexFile) + " cannot be restored: " + ErrnoText(rc);
      return false;
    }
  } else if (const int removeError = dos::RemoveFile(PathOf(kIndexFile))) {
    error = std::string(kIndexFile) + " cannot be removed: " + ErrnoText(removeError);
    return false;
  }
  if (journal.portfolioKept && !HoldsContent(PathOf(PortfolioFileName), journal.portfolioContent)) {
    if (int written = dos::WriteFileAtomically(PathOf(PortfolioFileName), journal.portfolioContent)) {
      error = std::string(PortfolioFileName) + " cannot be restored: " + ErrnoText(written);
      return false;
    }
  }
  return true;
}

bool StockDatabase::RemoveJournal(std::string& error) {
  if (const int removeError = dos::RemoveFile(PathOf(kJournalFile))) {
    error = std::string(kJournalFile) + " cannot be removed: " + ErrnoText(removeError);
    return false;
  }
  return true;
}

bool StockDatabase::SetJournalAside(const std::string& why, std::string& error) {
  std::string aside;
  if (const int asideError = dos::SetFileAside(PathOf(kJournalFile), aside)) {
    error = std::string(kJournalFile) + " is not fit to be played back (" + why + ") and cannot be set aside: " +
            ErrnoText(asideError);
    return false;
  }
  recoveredFiles_ = std::string(kJournalFile) + " set aside as " + dos::BaseNameOf(aside);
  recoveryReport_ = std::string("the undo journal ") + kJournalFile + " was not played back (" + why +
                    "); it was set aside as " + dos::BaseNameOf(aside) +
                    " and the stock files were left as they are";
  return true;
}

bool StockDatabase::RecoverJournal(std::string& error) {
  recoveryReport_.clear();
  recoveredFiles_.clear();
  // Temporaries of whole-file writes that never reached their rename.
  if (!readOnly_) dos::RemoveStaleTemporaries(folder_.empty() ? "." : folder_);
  std::string bytes;
  int readError = 0;
  if (!dos::ReadWholeFile(PathOf(kJournalFile), bytes, readError, kMaxJournalBytes)) {
    if (readError == ENOENT) return true;
    if (readError == EFBIG && !readOnly_) return SetJournalAside("it is larger than any journal", error);
    error = std::string(kJournalFile) + " cannot be read: " + ErrnoText(readError);
    return false;
  }
  if (readOnly_) {
    error = "an interrupted change of the stock files is waiting to be undone, and " + readOnlyReason_;
    return false;
  }
  StockJournal journal;
  std::string why;
  if (!DecodeStockJournal(bytes, journal, why) ||
      !CheckJournalAgainstFiles(journal, SizeOf(header_), SizeOf(prices_), why))
    return SetJournalAside(why, error);
  if (!ApplyJournal(journal, error)) {
    error = "an interrupted change of the stock files cannot be undone: " + error;
    return false;
  }
  recoveryReport_ = journal.description + " was interrupted and has been undone";
  recoveredFiles_ = std::string(kHeaderFile) + ", " + kPriceFile + ", " + kIndexFile +
                    (journal.portfolioKept ? std::string(", ") + PortfolioFileName : std::string()) + " put back";
  if (journal.portfolioKept) recoveryReport_ += ": the stock files and the portfolio are both as they were before it";
  return RemoveJournal(error);
}

}  // namespace stock

#pragma once
// The three stock files and the in-memory stock list.
//
//   stock.hdr  26-byte StockHeader records, numbered from 1, in the order the
//              stocks were added, no gaps.
//   stock.dat  34-byte PriceRecord records: 50 windows of 100 days each; a
//              window is free when the date of its first record is "EMPTY".
//   stock.idx  one line per stock, its header record number as " 3 \r\n",
//              lines in name order.
//
// Integers are little-endian int16, prices IEEE single precision, texts
// blank-padded ASCII. Every file is a plain file in the database folder (the
// working directory of the stock programs unless a folder is given).
//
// Operations that write several records go through an undo journal
// (stock.jnl): the old bytes of everything about to change are written and
// flushed to disk first, then the change is made, flushed, and the journal
// removed. Opening the database finds a journal left by an interrupted change
// and puts the old bytes back, so a change is either complete or absent.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kits/dos/file_io.h"
#include "stock/common/fixed_amount.h"

namespace stock {

inline constexpr int MaxStocks = 44;
inline constexpr int WindowDays = 100;
inline constexpr int BlockCount = 50;
inline constexpr int HeaderRecordSize = 26;
inline constexpr int PriceRecordSize = 34;
inline constexpr int NameWidth = 10;
inline constexpr int DateWidth = 8;

inline constexpr int SignalBuy = 1;
inline constexpr int SignalSell = 2;
inline constexpr int SignalNone = 3;

inline constexpr int EntryFullPrice = 1;
inline constexpr int EntryVolumeClose = 2;
inline constexpr int EntryCloseOnly = 3;

// The date text of the first record of a free window.
inline constexpr const char* FreeWindowMark = "EMPTY   ";

struct StockHeader {
  std::string name = std::string(NameWidth, ' ');  // always NameWidth bytes
  std::int16_t longLength = 0;
  std::int16_t shortLength = 0;
  std::int16_t chordLength = 0;
  float lastClose = 0;
  std::int16_t startSignal = 0;
  std::int16_t entryMode = 0;
  std::int16_t firstRecord = 0;

  // Ten blanks and every number 0 (what a delete leaves as record 44).
  static StockHeader Blank() { return StockHeader{}; }
  bool operator==(const StockHeader&) const = default;
};

struct PriceRecord {
  std::string date = std::string(DateWidth, ' ');  // always DateWidth bytes
  float high = 0;
  float low = 0;
  float close = 0;
  float volume = 0;
  float longIndex = 0;
  float shortIndex = 0;
  std::int16_t signal = 0;

  bool operator==(const PriceRecord&) const = default;
};

// Day 0 (oldest) to day 99 (newest) of one stock.
using PriceWindow = std::array<PriceRecord, WindowDays>;

// Byte forms of the two records. Decoding takes exactly the record size.
std::array<std::uint8_t, HeaderRecordSize> EncodeHeader(const StockHeader& header);
StockHeader DecodeHeader(const std::uint8_t* bytes);
std::array<std::uint8_t, PriceRecordSize> EncodePrice(const PriceRecord& record);
PriceRecord DecodePrice(const std::uint8_t* bytes);

// True when the record's date, trailing blanks removed, is "EMPTY".
bool MarksFreeWindow(const PriceRecord& record);
// The first record of a free window: "EMPTY   " and every number 0.
PriceRecord FreeWindowRecord();

// One slot of the stock list: a header record in name order.
struct StockSlot {
  int headerRecord = 0;
  std::string name;  // trailing blanks removed
  int longLength = 0;
  int shortLength = 0;
  int chordLength = 0;
  int startSignal = 0;
  int entryMode = 0;
  int firstRecord = 0;
  FixedAmount lastClose;  // the stored single rounded to four decimals
};

struct StockList {
  int count = 0;
  std::array<StockSlot, MaxStocks + 1> slots{};  // slots 1..count; slot 0 unused

  // The items of every stock pick list: two blanks and the slot's name.
  std::vector<std::string> PickItems() const;
};

// The slot form of a header record.
StockSlot SlotFromHeader(int headerRecord, const StockHeader& header);

// stock.idx: the text of the given header record numbers, and its reading
// (at most MaxStocks numbers, blanks around them accepted, blank lines
// skipped). False with a message when a line is not a whole number.
std::string IndexFileText(const std::vector<int>& headerRecords);
bool ParseIndexFile(const std::string& text, std::vector<int>& headerRecords, std::string& error);

// The name order: a stable sort by the ten-character blank-padded names
// compared byte by byte; equal names keep their order.
void SortByName(std::vector<std::pair<std::string, int>>& namesAndRecords);

// Window shift of a daily posting: day d takes day d + 1 for d = 0 to 98;
// a signal other than none on the dropped day 0 becomes the header's
// startSignal. Returns the signal carried through the window: the last
// signal other than none among the dropped day and the days that moved
// (0 when there was none). Day 99 keeps its old content.
int ShiftWindow(PriceWindow& window, StockHeader& header);

// The window of a new stock: 99 filler days (blank date, every price and
// both indexes equal to `day99.close`, volume 0) and `day99` as day 99;
// signal buy on day 0 and none elsewhere.
PriceWindow PrepareNewWindow(const PriceRecord& day99);

// Portfolio is folio.dat, beside the stock files, for a change that
// rewrites it together with them (a split of a stock and its holdings).
enum class StockFile { Header, Prices, Index, Portfolio };

// Part of a file an operation is about to change; for the index file and
// the portfolio the whole file is always kept.
struct ChangeRegion {
  StockFile file = StockFile::Prices;
  std::int64_t offset = 0;
  std::int64_t length = 0;
};

struct StockJournal;  // stock_journal_format.h

class StockDatabase {
 public:
  // `folder` empty: the working directory. The files are changed and an
  // interrupted change undone only by a program holding the folder's
  // exclusive lock (dos::FolderLock); others call SetReadOnly first.
  explicit StockDatabase(std::string folder = "");
  ~StockDatabase();
  StockDatabase(const StockDatabase&) = delete;
  StockDatabase& operator=(const StockDatabase&) = delete;

  // Opens stock.hdr and stock.dat for random access (never creating them:
  // a missing one is an error), then rolls back an interrupted change. Reopens when open.
  // Stock files that may only be read (made read-only by their owner) are
  // opened as with SetReadOnly, the reason naming the file.
  // A journal that does not describe a change of these files is never
  // played back: it is set aside as stock.jnl.bad and RecoveryReport says so.
  bool Open(std::string& error);
  void Close();
  bool IsOpen() const { return header_.IsOpen() && prices_.IsOpen(); }

  // Read-only use: the files are opened for reading only, nothing is
  // created, every write and change is refused with `reason` ("the data
  // folder ... cannot be written"), and a pending journal makes Open fail,
  // as only a writer may undo it.
  void SetReadOnly(std::string reason);
  bool ReadOnly() const { return readOnly_; }
  const std::string& ReadOnlyReason() const { return readOnlyReason_; }

  // What the last Open did about an interrupted change, in words ("" when
  // there was none), for the user to be told once: "the posting of
  // 03/16/92 to ACME was interrupted and has been undone", or why a journal
  // was set aside. Taking it clears it.
  std::string TakeRecoveryReport() { return std::move(recoveryReport_); }
  // The files that recovery touched, in words ("stock.hdr, stock.dat,
  // stock.idx put back", "stock.jnl set aside as stock.jnl.bad"), "" for none.
  const std::string& RecoveredFiles() const { return recoveredFiles_; }

  // Closes and reopens the files, then reads stock.idx and the header of
  // each record it names (at most 44) into `list`. A missing stock.idx, a line
  // that is no number or a record stock.hdr does not hold gives false and a
  // message; `list` is then left as it was.
  bool LoadStockList(StockList& list, std::string& error);

  // One record in place; record numbers from 1. Reading a record the file
  // does not hold gives false and a message.
  bool ReadHeader(int record, StockHeader& header, std::string& error);
  bool WriteHeader(int record, const StockHeader& header, std::string& error);
  bool ReadPrice(int record, PriceRecord& price, std::string& error);
  bool WritePrice(int record, const PriceRecord& price, std::string& error);
  // The 100 records of the window whose day 0 is `firstRecord`.
  bool ReadWindow(int firstRecord, PriceWindow& window, std::string& error);
  // Days firstDay..lastDay of that window, written with one write.
  bool WriteWindowDays(int firstRecord, const PriceWindow& window, int firstDay, int lastDay,
                       std::string& error);

  int HeaderRecordCount() const;  // whole records in stock.hdr
  int PriceRecordCount() const;   // whole records in stock.dat

  // The first record of the first free window (1, 101, ...), 0 when none.
  int FindFreeWindow();

  // Slot i takes header record i for i = 1 to list.count, names from the
  // records, sorted by name; then WriteNameOrder. `list` holds the new order.
  bool RebuildNameOrder(StockList& list, std::string& error);
  // Rewrites stock.idx from slots 1 to count (replacing the file whole).
  bool WriteNameOrder(const StockList& list, std::string& error);

  // A change of several records: BeginChange saves the old bytes of the
  // regions to the journal and flushes it; CommitChange flushes the files and
  // removes the journal; RollBackChange puts the old bytes back. The regions
  // must cover everything the change writes in stock.hdr and stock.dat;
  // `description` says what the change is, for the user to be told if it is
  // ever undone ("the posting of 03/16/92 to ACME").
  bool BeginChange(const std::vector<ChangeRegion>& regions, std::string& error,
                   const std::string& description = "a change of the stock files");
  bool CommitChange(std::string& error);
  void RollBackChange();
  // Flushes what the change wrote so far to disk and keeps its journal, for
  // a step that must follow the written records and come before the end.
  bool FlushChange(std::string& error);

  std::string PathOf(const std::string& name) const;

 private:
  bool ReadRecord(const dos::File& file, const char* label, int size, int record, std::uint8_t* bytes,
                  std::string& error);
  bool WriteRecord(const dos::File& file, const char* label, int size, int record, const std::uint8_t* bytes,
                   std::string& error);
  bool Writable(std::string& error) const;
  // Open again read-only because `file` could not be opened for writing.
  bool OpenReadOnly(const char* file, int why, std::string& error);
  bool RecoverJournal(std::string& error);
  bool ApplyJournal(const StockJournal& journal, std::string& error);
  bool RemoveJournal(std::string& error);
  bool SetJournalAside(const std::string& why, std::string& error);

  std::string folder_;
  dos::File header_;
  dos::File prices_;
  bool readOnly_ = false;
  std::string readOnlyReason_;
  bool changing_ = false;
  std::unique_ptr<StockJournal> pending_;
  std::string recoveryReport_;
  std::string recoveredFiles_;
};

// Lays out an empty database in `folder` (created when missing): an empty
// stock.idx, an empty stock.hdr, a stock.dat of 5000 records whose 50 window
// first records are marked free, and folio.dat holding the count 0. A file
// that already exists is left as it is. `made`, when given, gets the names
// of the files made.
bool CreateEmptyStockDatabase(const std::string& folder, std::string& error,
                              std::vector<std::string>* made = nullptr);
// Nothing but the folder's lock file is in `folder`: the only folder the
// tracker lays a new database out in (one with anything else, a link in
// place of a stock file among them, is never laid out).
bool FolderIsEmpty(const std::string& folder);

}  // namespace stock

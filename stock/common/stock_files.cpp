/*
 * Converts the stock records between their structs and fixed byte layouts, and reads and writes
 * them in place by record number. Open must succeed before records can be read or written;
 * LoadStockList opens the files itself, cross-checks all three and only then builds the list in
 * name order. Record reads pass through ReadRecord and DecodeHeader or DecodePrice, record writes
 * through the matching encoder and WriteRecord, while whole windows move in a single read or
 * write. Writes ask Writable first, so the read-only state chosen by a caller or by Open holds for
 * them. Results are built in locals and handed over only on success.
 */
#include "stock/common/stock_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "kits/dos/file_io.h"
#include "kits/dos/folder_lock.h"
#include "kits/dos/le_bytes.h"
#include "stock/common/number_text.h"
#include "stock/common/stock_checks.h"
#include "stock/common/stock_file_io.h"
#include "stock/common/stock_journal_format.h"

namespace stock {

using namespace files;

// The fields fill the 26 bytes without gaps: name at 0 to 9, three int16 at 10, 12 and 14, the
// single at 16 to 19, three int16 at 20, 22 and 24. DecodeHeader reads the same offsets, so a
// change to one must be made in both. PadTo comes first because the copy takes NameWidth bytes
// whatever the name's length.
std::array<std::uint8_t, HeaderRecordSize> EncodeHeader(const StockHeader& header) {
  std::array<std::uint8_t, HeaderRecordSize> b{};
  std::string name = PadTo(header.name, NameWidth);
  std::memcpy(b.data(), name.data(), NameWidth);
  dos::StoreI16(&b[10], header.longLength);
  dos::StoreI16(&b[12], header.shortLength);
  dos::StoreI16(&b[14], header.chordLength);
  dos::StoreFloat(&b[16], header.lastClose);
  dos::StoreI16(&b[20], header.startSignal);
  dos::StoreI16(&b[22], header.entryMode);
  dos::StoreI16(&b[24], header.firstRecord);
  return b;
}

// Nothing here checks the length, so the caller must hand over 26 readable bytes. The name keeps
// its trailing blanks; SlotFromHeader removes them.
StockHeader DecodeHeader(const std::uint8_t* b) {
  StockHeader h;
  h.name.assign(reinterpret_cast<const char*>(b), NameWidth);
  h.longLength = dos::LoadI16(b + 10);
  h.shortLength = dos::LoadI16(b + 12);
  h.chordLength = dos::LoadI16(b + 14);
  h.lastClose = dos::LoadFloat(b + 16);
  h.startSignal = dos::LoadI16(b + 20);
  h.entryMode = dos::LoadI16(b + 22);
  h.firstRecord = dos::LoadI16(b + 24);
  return h;
}

// The date takes bytes 0 to 7, six singles follow from 8 to 31, and the signal ends the record at
// 32 and 33, which makes 34. DecodePrice mirrors these offsets.
std::array<std::uint8_t, PriceRecordSize> EncodePrice(const PriceRecord& r) {
  std::array<std::uint8_t, PriceRecordSize> b{};
  std::string date = PadTo(r.date, DateWidth);
  std::memcpy(b.data(), date.data(), DateWidth);
  dos::StoreFloat(&b[8], r.high);
  dos::StoreFloat(&b[12], r.low);
  dos::StoreFloat(&b[16], r.close);
  dos::StoreFloat(&b[20], r.volume);
  dos::StoreFloat(&b[24], r.longIndex);
  dos::StoreFloat(&b[28], r.shortIndex);
  dos::StoreI16(&b[32], r.signal);
  return b;
}

PriceRecord DecodePrice(const std::uint8_t* b) {
  PriceRecord r;
  r.date.assign(reinterpret_cast<const char*>(b), DateWidth);
  r.high = dos::LoadFloat(b + 8);
  r.low = dos::LoadFloat(b + 12);
  r.close = dos::LoadFloat(b + 16);
  r.volume = dos::LoadFloat(b + 20);
  r.longIndex = dos::LoadFloat(b + 24);
  r.shortIndex = dos::LoadFloat(b + 28);
  r.signal = dos::LoadI16(b + 32);
  return r;
}

// Trimming first makes the stored eight-byte "EMPTY   " match the five-letter word.
bool MarksFreeWindow(const PriceRecord& record) { return TrimRight(record.date) == "EMPTY"; }

PriceRecord FreeWindowRecord() {
  PriceRecord r;
  r.date = FreeWindowMark;
  return r;
}

std::vector<std::string> StockList::PickItems() const {
  std::vector<std::string> items;
  // The second bound keeps a count above 44 from reading past the slots array.
  for (int i = 1; i <= count && i <= MaxStocks; ++i) items.push_back("  " + slots[i].name);
  return items;
}

// The record number is kept beside the values because a slot's place follows the name order, not
// the place of its header in stock.hdr.
StockSlot SlotFromHeader(int headerRecord, const StockHeader& h) {
  StockSlot s;
  s.headerRecord = headerRecord;
  s.name = TrimRight(h.name);
  s.longLength = h.longLength;
  s.shortLength = h.shortLength;
  s.chordLength = h.chordLength;
  s.startSignal = h.startSignal;
  s.entryMode = h.entryMode;
  s.firstRecord = h.firstRecord;
  s.lastClose = FixedAmount::FromFloat(h.lastClose);
  return s;
}

std::string IndexFileText(const std::vector<int>& headerRecords) {
  std::string text;
  for (int record : headerRecords) text += NumericPrintText(record) + "\r\n";
  return text;
}

// The numbers gather in a local vector, so a bad line leaves `headerRecords` as it was. Whether a
// number fits stock.hdr or occurs twice is not judged here but by CheckStockFiles.
bool ParseIndexFile(const std::string& text, std::vector<int>& headerRecords, std::string& error) {
  std::vector<int> records;
  std::size_t pos = 0;
  int lineNumber = 0;
  // Reading stops at the 44th number, so lines after it are not looked at.
  while (pos < text.size() && static_cast<int>(records.size()) < MaxStocks) {
    std::size_t end = text.find('\n', pos);
    // A last line without a newline runs to the end of the text; `pos` then lands beyond the end
    // and the loop finishes.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    // Skipped blank lines have already been counted, so the line number in a message matches the
    // file.
    if (first == std::string::npos) continue;
    std::size_t last = line.find_last_not_of(" \t");
    std::string number = line.substr(first, last - first + 1);
    // At most six digits keeps std::stoi within int: the largest value is 999999. A sign, a
    // decimal point or an inner blank is refused.
    bool digits = !number.empty() && number.size() <= 6 &&
                  std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
      error = std::string(kIndexFile) + " line " + std::to_string(lineNumber) + " is not a record number: \"" +
              line + "\"";
      return false;
    }
    records.push_back(std::stoi(number));
  }
  headerRecords = std::move(records);
  return true;
}

void SortByName(std::vector<std::pair<std::string, int>>& namesAndRecords) {
  // Padding makes "ACME" and "ACME      " equal, so how a name was trimmed cannot affect its
  // place. The caller's names stay padded afterwards.
  for (auto& entry : namesAndRecords) entry.first = PadTo(entry.first, NameWidth);
  // Byte by byte as unsigned characters; stable, so equal names keep their order.
  std::stable_sort(namesAndRecords.begin(), namesAndRecords.end(),
                   [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
}

// With signals buy on day 0, sell on day 5 and none elsewhere, the header's startSignal becomes 1
// and the result is 2, as the later signal wins. After the shift days 98 and 99 hold the same
// record until the caller replaces day 99.
int ShiftWindow(PriceWindow& window, StockHeader& header) {
  int carried = 0;
  // Day 0 must be looked at before the loop, whose first step overwrites it.
  if (window[0].signal != SignalNone) {
    header.startSignal = window[0].signal;
    carried = window[0].signal;
  }
  for (int d = 0; d < WindowDays - 1; ++d) {
    window[d] = window[d + 1];
    if (window[d].signal != SignalNone) carried = window[d].signal;
  }
  return carried;
}

// For a day 99 closing at 12.5, every filler price and both indexes are 12.5, so the window starts
// flat and the indexes have a value to continue from.
PriceWindow PrepareNewWindow(const PriceRecord& day99) {
  PriceWindow window;
  PriceRecord filler;
  filler.date = std::string(DateWidth, ' ');
  filler.high = filler.low = filler.close = filler.longIndex = filler.shortIndex = day99.close;
  filler.volume = 0;
  filler.signal = SignalNone;
  for (int d = 0; d < WindowDays - 1; ++d) window[d] = filler;
  // This has to follow the loop, which puts the filler's signal of none on day 0 as well.
  window[0].signal = SignalBuy;
  PriceRecord last = day99;
  last.date = PadTo(day99.date, DateWidth);
  last.longIndex = last.shortIndex = day99.close;
  last.signal = SignalNone;
  window[WindowDays - 1] = last;
  return window;
}

namespace {

// An open for writing refused because the file may only be read.
bool MayOnlyBeRead(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

StockDatabase::StockDatabase(std::string folder) : folder_(std::move(folder)) {}

StockDatabase::~StockDatabase() {
  // A change begun but never committed is undone here, ahead of Close, while the files are still
  // open.
  if (changing_) RollBackChange();
  Close();
}

// Writes are refused from this call on, but files already open keep the mode they were opened with
// until the next Open.
void StockDatabase::SetReadOnly(std::string reason) {
  readOnly_ = true;
  readOnlyReason_ = std::move(reason);
}

bool StockDatabase::Writable(std::string& error) const {
  if (!readOnly_) return true;
  error = "the stock files cannot be changed: " + readOnlyReason_;
  return false;
}

// With no folder the bare name is returned, which the system resolves against the working
// directory.
std::string StockDatabase::PathOf(const std::string& name) const {
  return folder_.empty() ? name : (std::filesystem::path(folder_) / name).string();
}

void StockDatabase::Close() {
  header_.Close();
  prices_.Close();
}

bool StockDatabase::Open(std::string& error) {
  // Reopening goes through RecoverJournal, which would take the journal of the running change for
  // one left by an interrupted change.
  if (changing_) {
    error = "a change of the stock files is still under way";
    return false;
  }
  Close();
  // Never created here: a missing file (or a link that leads nowhere) is
  // said, and nothing is left behind; only CreateEmptyStockDatabase lays
  // the files out.
  const dos::OpenMode mode = readOnly_ ? dos::OpenMode::Read : dos::OpenMode::ReadWrite;
  for (auto [file, name] : {std::pair{&header_, kHeaderFile}, std::pair{&prices_, kPriceFile}}) {
    if (int rc = dos::OpenFile(PathOf(name), mode, *file)) {
      // The test of readOnly_ lets this switch happen only once: the second pass opens for
      // reading, and a refusal there becomes an ordinary error.
      if (!readOnly_ && MayOnlyBeRead(rc)) return OpenReadOnly(name, rc, error);
      error = std::string(name) + " cannot be opened: " + ErrnoText(rc);
      Close();
      return false;
    }
  }
  // stock.idx is replaced whole by the changes that need it: one that may
  // not be written makes the database read-only too, before any change.
  if (!readOnly_) {
    // This open only tests whether stock.idx may be written. Other failures, such as a missing
    // file, pass here and are reported by LoadStockList when it reads the index.
    dos::File index;
    const int rc = dos::OpenFile(PathOf(kIndexFile), dos::OpenMode::ReadWrite, index);
    if (MayOnlyBeRead(rc)) return OpenReadOnly(kIndexFile, rc, error);
  }
  // Recovery comes after both opens because the old bytes go back into these files. If it fails
  // they are closed again, so a half-changed database is not used.
  if (!RecoverJournal(error)) {
    Close();
    return false;
  }
  return true;
}

bool StockDatabase::OpenReadOnly(const char* file, int why, std::string& error) {
  // Files their owner protected (or on a read-only disk) are still shown,
  // as on a folder that cannot be written; only changes are refused.
  Close();
  SetReadOnly(std::string(file) + " cannot be written (" + ErrnoText(why) + ")");
  return Open(error);
}

// `list` is assigned in the last step, so any failure on the way leaves the caller's list as it
// was. The files stay open afterwards for the record calls.
bool StockDatabase::LoadStockList(StockList& list, std::string& error) {
  if (!Open(error)) return false;
  std::string text;
  int openError = 0;
  if (!dos::ReadWholeFile(PathOf(kIndexFile), text, openError, kMaxIndexBytes)) {
    error = std::string(kIndexFile) + (openError == EFBIG ? " is larger than 64 KB, more than an index holds"
                                                          : " cannot be opened: " + ErrnoText(openError));
    return false;
  }
  // The three files are checked against each other before any is used: a
  // header off the window grid or an index that misses a stock would make
  // the next change write over another stock's data.
  StockFilesView view;
  if (!ParseIndexFile(text, view.listed, error)) return false;
  // The headers, and the first record of every window, each in one read
  // where the files give them whole; record by record (which names what is
  // missing) where not.
  const int held = std::min(HeaderRecordCount(), MaxStocks);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(held) * HeaderRecordSize);
  std::size_t got = 0;
  // The stride equals the record size, so the headers come as one unbroken block. `got` counts
  // whole records, and fewer than asked for sends the work to the loop below.
  if (header_.IsOpen() && header_.ReadEvery(bytes.data(), HeaderRecordSize, 0, HeaderRecordSize,
                                            static_cast<std::size_t>(held), got) == 0 &&
      got == static_cast<std::size_t>(held)) {
    for (int record = 1; record <= held; ++record)
      view.headers.push_back(DecodeHeader(bytes.data() + static_cast<std::size_t>(record - 1) * HeaderRecordSize));
  } else {
    for (int record = 1; record <= held; ++record) {
      StockHeader header;
      if (!ReadHeader(record, header, error)) return false;
      view.headers.push_back(header);
    }
  }
  view.priceRecords = PriceRecordCount();
  int windows = 0;
  // A window counts only when all its 100 records are there. With 250 records, those starting at 1
  // and 101 count, while 201 would need record 300, so `windows` is 2.
  for (int first = 1; first + WindowDays - 1 <= view.priceRecords && first <= BlockCount * WindowDays;
       first += WindowDays)
    ++windows;
  bytes.assign(static_cast<std::size_t>(windows) * PriceRecordSize, 0);
  // Here the stride is a whole window, 100 times 34 or 3400 bytes, so only records 1, 101, 201 and
  // so on are fetched.
  if (prices_.IsOpen() && prices_.ReadEvery(bytes.data(), PriceRecordSize, 0,
                                            static_cast<std::int64_t>(WindowDays) * PriceRecordSize,
                                            static_cast<std::size_t>(windows), got) == 0 &&
      got == static_cast<std::size_t>(windows)) {
    for (int window = 0; window < windows; ++window)
      view.windowFree.push_back(
          MarksFreeWindow(DecodePrice(bytes.data() + static_cast<std::size_t>(window) * PriceRecordSize)));
  } else {
    for (int window = 0; window < windows; ++window) {
      PriceRecord marker;
      if (!ReadPrice(window * WindowDays + 1, marker, error)) return false;
      view.windowFree.push_back(MarksFreeWindow(marker));
    }
  }
  // This must come before the loop below, which uses each listed number as an index into `headers`
  // without a check of its own.
  if (std::string fault = CheckStockFiles(view); !fault.empty()) {
    error = fault;
    return false;
  }
  StockList loaded;
  for (int record : view.listed)
    loaded.slots[++loaded.count] = SlotFromHeader(record, view.headers[static_cast<std::size_t>(record - 1)]);
  list = loaded;
  return true;
}

// Record 3 of stock.hdr starts at byte (3 - 1) * 26 = 52. There is no upper limit on `record`: one
// past the end of the file shows up as a short read.
bool StockDatabase::ReadRecord(const dos::File& file, const char* label, int size, int record, std::uint8_t* bytes,
                               std::string& error) {
  if (!file.IsOpen()) {
    error = std::string(label) + " is not open";
    return false;
  }
  if (record < 1) {
    error = std::string(label) + " has no record " + std::to_string(record);
    return false;
  }
  std::size_t got = 0;
  if (int rc = file.ReadAt(bytes, static_cast<std::size_t>(size), static_cast<std::int64_t>(record - 1) * size, got)) {
    error = std::string(label) + " cannot be read: " + ErrnoText(rc);
    return false;
  }
  if (got != static_cast<std::size_t>(size)) {
    error = std::string(label) + " is too short: record " + std::to_string(record) + " is missing";
    return false;
  }
  return true;
}

// The record number is not checked here; WriteHeader and WritePrice limit it before they call.
bool StockDatabase::WriteRecord(const dos::File& file, const char* label, int size, int record,
                                const std::uint8_t* bytes, std::string& error) {
  if (!Writable(error)) return false;
  if (!file.IsOpen()) {
    error = std::string(label) + " is not open";
    return false;
  }
  if (int rc = file.WriteAt(bytes, static_cast<std::size_t>(size), static_cast<std::int64_t>(record - 1) * size)) {
    error = std::string(label) + " cannot be written: " + ErrnoText(rc);
    return false;
  }
  return true;
}

bool StockDatabase::ReadHeader(int record, StockHeader& header, std::string& error) {
  std::array<std::uint8_t, HeaderRecordSize> b{};
  if (!ReadRecord(header_, kHeaderFile, HeaderRecordSize, record, b.data(), error)) return false;
  header = DecodeHeader(b.data());
  return true;
}

bool StockDatabase::WriteHeader(int record, const StockHeader& header, std::string& error) {
  // Without the upper limit a write could lengthen stock.hdr past the 44 records the format
  // allows.
  if (record < 1 || record > MaxStocks) {
    error = std::string(kHeaderFile) + " has no place for record " + std::to_string(record);
    return false;
  }
  auto b = EncodeHeader(header);
  return WriteRecord(header_, kHeaderFile, HeaderRecordSize, record, b.data(), error);
}

bool StockDatabase::ReadPrice(int record, PriceRecord& price, std::string& error) {
  std::array<std::uint8_t, PriceRecordSize> b{};
  if (!ReadRecord(prices_, kPriceFile, PriceRecordSize, record, b.data(), error)) return false;
  price = DecodePrice(b.data());
  return true;
}

bool StockDatabase::WritePrice(int record, const PriceRecord& price, std::string& error) {
  // The last place is 50 * 100 = 5000, the end of the fiftieth window.
  if (record < 1 || record > BlockCount * WindowDays) {
    error = std::string(kPriceFile) + " has no place for record " + std::to_string(record);
    return false;
  }
  auto b = EncodePrice(price);
  return WriteRecord(prices_, kPriceFile, PriceRecordSize, record, b.data(), error);
}

// All 100 days are fetched in one read and tested with PriceFault, and one bad day refuses the
// whole window. `window` is filled only after the last day has passed.
bool StockDatabase::ReadWindow(int firstRecord, PriceWindow& window, std::string& error) {
  if (firstRecord < 1) {
    error = "the stock's first record " + std::to_string(firstRecord) + " lies outside " + kPriceFile;
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(WindowDays) * PriceRecordSize);
  std::size_t got = 0;
  // EBADF stands in when stock.dat is not open, so that case takes the same error path as a failed
  // read.
  const int rc = prices_.IsOpen() ? prices_.ReadAt(bytes.data(), bytes.size(),
                                                   static_cast<std::int64_t>(firstRecord - 1) * PriceRecordSize, got)
                                  : EBADF;
  if (rc != 0) {
    error = std::string(kPriceFile) + " cannot be read: " + ErrnoText(rc);
    return false;
  }
  // A window that starts near or past the end of stock.dat is caught here, since only the lower
  // bound was tested above.
  if (got != bytes.size()) {
    error = std::string(kPriceFile) + " is too short: the window starting at record " + std::to_string(firstRecord) +
            " is incomplete";
    return false;
  }
  PriceWindow read;
  for (int d = 0; d < WindowDays; ++d) {
    read[d] = DecodePrice(bytes.data() + d * PriceRecordSize);
    if (std::string fault = PriceFault(read[d]); !fault.empty()) {
      error = std::string(kPriceFile) + " record " + std::to_string(firstRecord + d) + " (day " + std::to_string(d) +
              " of the window at record " + std::to_string(firstRecord) + ") holds an impossible " + fault;
      return false;
    }
  }
  window = read;
  return true;
}

bool StockDatabase::WriteWindowDays(int firstRecord, const PriceWindow& window, int firstDay, int lastDay,
                                    std::string& error) {
  if (firstDay < 0 || lastDay >= WindowDays || firstDay > lastDay) {
    error = "days " + std::to_string(firstDay) + " to " + std::to_string(lastDay) + " are not days of a window";
    return false;
  }
  // The last record written is firstRecord + lastDay. With lastDay 99, a first record of 4901 ends
  // at 5000 and is accepted, while 4902 would end at 5001 and is refused.
  if (firstRecord < 1 || firstRecord + lastDay > BlockCount * WindowDays) {
    error = "the stock's first record " + std::to_string(firstRecord) + " lies outside " + kPriceFile;
    return false;
  }
  // The days are encoded into one buffer first so that they go out in a single write.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(lastDay - firstDay + 1) * PriceRecordSize);
  for (int d = firstDay; d <= lastDay; ++d) {
    auto b = EncodePrice(window[d]);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  if (!Writable(error)) return false;
  // For firstRecord 101 and firstDay 99 the offset is (100 + 99) * 34 = 6766, the start of record
  // 200.
  std::int64_t offset = static_cast<std::int64_t>(firstRecord - 1 + firstDay) * PriceRecordSize;
  const int rc = prices_.IsOpen() ? prices_.WriteAt(bytes.data(), bytes.size(), offset) : EBADF;
  if (rc != 0) {
    error = std::string(kPriceFile) + " cannot be written: " + ErrnoText(rc);
    return false;
  }
  return true;
}

namespace {

// The size of an open file; 0 when it is not open or cannot be asked.
std::int64_t SizeOf(const dos::File& file) {
  std::int64_t size = 0;
  return file.IsOpen() && file.Size(size) == 0 ? size : 0;
}

}  // namespace

int StockDatabase::HeaderRecordCount() const {
  // The division drops a partial record at the end, and the cap keeps a huge file's count within
  // int. A closed file counts 0.
  return static_cast<int>(std::min<std::int64_t>(SizeOf(header_) / HeaderRecordSize, 1 << 30));
}

int StockDatabase::PriceRecordCount() const {
  return static_cast<int>(std::min<std::int64_t>(SizeOf(prices_) / PriceRecordSize, 1 << 30));
}

// Only the first record of each window is read. The search ends at the first one that lies past
// the end or cannot be read, so 0 also covers a file that is not open.
int StockDatabase::FindFreeWindow() {
  int available = PriceRecordCount();
  for (int k = 0; k < BlockCount; ++k) {
    int record = WindowDays * k + 1;
    if (record > available) break;
    PriceRecord first;
    std::string ignored;
    if (!ReadPrice(record, first, ignored)) break;
    if (MarksFreeWindow(first)) return record;
  }
  return 0;
}

// Only `list.count` is taken from the caller; the slots are built anew from stock.hdr. Header
// changes must therefore be written, and the count set, before the call. `list` changes only once
// stock.idx is written.
bool StockDatabase::RebuildNameOrder(StockList& list, std::string& error) {
  std::vector<std::pair<std::string, int>> order;
  // One element more than the count lets a record number serve directly as the index; element 0 is
  // unused.
  std::vector<StockHeader> headers(static_cast<std::size_t>(list.count) + 1);
  for (int i = 1; i <= list.count && i <= MaxStocks; ++i) {
    if (!ReadHeader(i, headers[i], error)) return false;
    // Entries are added in record order, so after the stable sort stocks with equal names stand in
    // the order of their records.
    order.emplace_back(headers[i].name, i);
  }
  SortByName(order);
  StockList sorted;
  for (const auto& entry : order) sorted.slots[++sorted.count] = SlotFromHeader(entry.second, headers[entry.second]);
  if (!WriteNameOrder(sorted, error)) return false;
  list = sorted;
  return true;
}

bool StockDatabase::WriteNameOrder(const StockList& list, std::string& error) {
  std::vector<int> records;
  for (int i = 1; i <= list.count && i <= MaxStocks; ++i) records.push_back(list.slots[i].headerRecord);
  // This file is written by path and not through WriteRecord, so the read-only state has to be
  // tested here.
  if (!Writable(error)) return false;
  int rc = dos::WriteFileAtomically(PathOf(kIndexFile), IndexFileText(records));
  if (rc != 0) {
    error = std::string(kIndexFile) + " cannot be written: " + ErrnoText(rc);
    return false;
  }
  return true;
}

// Can be run again on a folder that has only some of the files: those present are kept and the
// others added. After a failure the files already made stay, and `made` names them.
bool CreateEmptyStockDatabase(const std::string& folder, std::string& error, std::vector<std::string>* made) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "the folder " + folder + " cannot be made: " + ec.message();
    return false;
  }
  std::string prices;
  prices.reserve(static_cast<std::size_t>(BlockCount) * WindowDays * PriceRecordSize);
  PriceRecord blank;  // blank date, every number 0
  // (record - 1) % 100 is 0 for records 1, 101 and so on to 4901, the same places FindFreeWindow
  // looks at. The 5000 records come to 170000 bytes.
  for (int record = 1; record <= BlockCount * WindowDays; ++record) {
    auto b = EncodePrice((record - 1) % WindowDays == 0 ? FreeWindowRecord() : blank);
    prices.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  const std::pair<const char*, std::string> files[] = {
      {kIndexFile, ""}, {kHeaderFile, ""}, {kPriceFile, prices}, {"folio.dat", "0\r\n"}};
  for (const auto& [name, content] : files) {
    fs::path path = fs::path(folder) / name;
    int rc = dos::CreateFileAtomically(path.string(), content);
    // An existing file is no error, but it is left out of `made`, which lists only what this call
    // created.
    if (rc == EEXIST) continue;
    if (rc != 0) {
      error = path.string() + " cannot be written: " + ErrnoText(rc);
      return false;
    }
    if (made) made->push_back(name);
  }
  return true;
}

// A folder that cannot be listed gives false, so it is treated like one with content.
bool FolderIsEmpty(const std::string& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, ec);
  if (ec) return false;
  // Entries are judged by name alone and links are not followed, so a link that leads nowhere
  // still counts as content.
  for (const auto& entry : entries)
    if (entry.path().filename() != dos::FolderLockFileName) return false;
  return true;
}

}  // namespace stock

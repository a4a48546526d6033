/*
 * Turns the undo journal of a stock change into bytes and back, and decides whether a journal
 * found on disk fits the files it would restore. BeginChange asks ChangeRegionsFault and
 * KeptPortfolioFault before it writes a journal, and CheckJournalAgainstFiles asks them again
 * before playback, so both ends apply the same limits. On recovery DecodeStockJournal must come
 * first, then CheckJournalAgainstFiles, and only then may the journal be applied. The functions
 * share no state; a refusal comes back as a phrase that the caller puts into its own message.
 */
#include "stock/common/stock_journal_format.h"

#include <algorithm>

#include "kits/dos/checksum.h"
#include "kits/dos/le_bytes.h"
#include "stock/common/portfolio.h"
#include "stock/common/stock_file_io.h"

namespace stock {

using namespace files;

namespace {

constexpr char kMagic[] = "STKJNL03";
// Still accepted when read; such a journal has no portfolio part, so the decoder skips those
// fields.
constexpr char kWithoutPortfolioMagic[] = "STKJNL02";
constexpr char kOlderMagic[] = "STKJNL01";
constexpr char kEndMark[] = "STKJEND!";
// Marks are compared and written by this length, which leaves out the terminating zero of the
// arrays above.
constexpr std::size_t kMarkLength = 8;
// Bounds both the written and the saved list when they are read back.
constexpr std::uint32_t kMaxRegions = 64;
constexpr std::uint64_t kMaxIndexText = static_cast<std::uint64_t>(kMaxIndexBytes);
// 100 holdings take some 10 KiB.
constexpr std::uint64_t kMaxPortfolioBytes = static_cast<std::uint64_t>(MaxPortfolioBytes);
// BeginChange cuts the description to the same 200 bytes; raising the cut there alone would make
// the decoder refuse the journal.
constexpr std::uint32_t kMaxDescription = 200;

// Takes the raw byte so that it can be tested before it is cast to StockFile. The index and the
// portfolio travel whole in their own parts and are refused as regions.
bool DataFile(std::uint8_t code) {
  return code == static_cast<std::uint8_t>(StockFile::Header) || code == static_cast<std::uint8_t>(StockFile::Prices);
}

std::int64_t MaxBytes(StockFile file) { return file == StockFile::Header ? kMaxHeaderBytes : kMaxPriceBytes; }

bool Fail(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

}  // namespace

// The order and widths of the fields must stay in step with DecodeStockJournal; a change to either
// needs a new opening mark. The limits are not checked here but on reading.
std::string EncodeStockJournal(const StockJournal& journal) {
  dos::ByteWriter out;
  out.Bytes(std::string_view(kMagic, kMarkLength));
  out.I64(journal.headerSize);
  out.I64(journal.priceSize);
  out.U8(journal.indexExisted ? 1 : 0);
  out.U64(journal.indexContent.size());
  out.Bytes(journal.indexContent);
  out.U8(journal.portfolioKept ? 1 : 0);
  out.U64(journal.portfolioContent.size());
  out.Bytes(journal.portfolioContent);
  out.U32(static_cast<std::uint32_t>(journal.description.size()));
  out.Bytes(journal.description);
  out.U32(static_cast<std::uint32_t>(journal.written.size()));
  for (const ChangeRegion& region : journal.written) {
    out.U8(static_cast<std::uint8_t>(region.file));
    out.I64(region.offset);
    out.I64(region.length);
  }
  out.U32(static_cast<std::uint32_t>(journal.saved.size()));
  for (const StockJournal::Saved& saved : journal.saved) {
    out.U8(static_cast<std::uint8_t>(saved.file));
    out.I64(saved.offset);
    out.U64(saved.bytes.size());
    out.Bytes(saved.bytes);
  }
  return SealStockJournal(out.Take());
}

// Appends 16 bytes: the hash of the whole body, opening mark included, then the end mark. A file
// that lost its tail therefore fails on the end mark before the hash is looked at.
std::string SealStockJournal(std::string body) {
  dos::ByteWriter seal;
  seal.U64(dos::Fnv1a64(body));
  seal.Bytes(std::string_view(kEndMark, kMarkLength));
  return body + seal.Data();
}

// Returns an empty string when the regions are acceptable. Regions of the index or the portfolio
// are not counted, and overlapping regions count twice.
std::string ChangeRegionsFault(const std::vector<ChangeRegion>& regions) {
  for (const StockFile file : {StockFile::Prices, StockFile::Header}) {
    const std::int64_t most = file == StockFile::Prices ? std::int64_t{WindowDays} * PriceRecordSize : kMaxHeaderBytes;
    // Each length is capped at one byte over the file's limit before it is added, so a huge length
    // cannot overflow the total.
    std::int64_t total = 0;
    for (const ChangeRegion& region : regions)
      if (region.file == file && region.length > 0) total += std::min(region.length, MaxBytes(file) + 1);
    if (total > most)
      return std::to_string(total) + " bytes of " + FileLabel(file) + ", more than one change writes (at most " +
             std::to_string(most) + ")";
  }
  return "";
}

// The size is tested first, so oversized content is never parsed. The parsed holdings are thrown
// away; only whether parsing succeeds matters.
std::string KeptPortfolioFault(const std::string& content) {
  if (content.size() > kMaxPortfolioBytes)
    return "it is larger (" + std::to_string(content.size()) + " bytes) than an undo keeps";
  std::vector<Holding> holdings;
  std::string error;
  return ParsePortfolio(content, holdings, error) ? "" : error;
}

// On failure the journal may be partly filled, so it must not be used unless this returns true.
bool DecodeStockJournal(std::string_view bytes, StockJournal& journal, std::string& why) {
  journal = StockJournal{};
  if (bytes.size() >= kMarkLength && bytes.substr(0, kMarkLength) == std::string_view(kOlderMagic, kMarkLength))
    return Fail(why, "it was written by an older version, which did not say what the change may write");
  const std::string_view magic = bytes.substr(0, std::min(bytes.size(), kMarkLength));
  const bool withPortfolio = magic == std::string_view(kMagic, kMarkLength);
  // 24 bytes is the least that holds both marks and the hash; the subtractions below would wrap
  // around on anything shorter.
  if (bytes.size() < 2 * kMarkLength + 8 ||
      (!withPortfolio && magic != std::string_view(kWithoutPortfolioMagic, kMarkLength)))
    return Fail(why, "it is not a stock journal");
  if (bytes.substr(bytes.size() - kMarkLength) != std::string_view(kEndMark, kMarkLength))
    return Fail(why, "it is cut short");
  // The hash covers the opening mark too, just as SealStockJournal computed it.
  const std::string_view body = bytes.substr(0, bytes.size() - kMarkLength - 8);
  dos::ByteReader hash(bytes.substr(body.size(), 8));
  if (hash.U64() != dos::Fnv1a64(body)) return Fail(why, "its check sum does not match");

  dos::ByteReader in(body.substr(kMarkLength));
  journal.headerSize = in.I64();
  journal.priceSize = in.I64();
  const std::uint8_t indexFlag = in.U8();
  const std::uint64_t indexLength = in.U64();
  // A length is compared with its limit before that many bytes are taken. Whether the bytes were
  // really there shows at the next Ok().
  if (!in.Ok() || indexFlag > 1 || indexLength > kMaxIndexText) return Fail(why, "its stock.idx part is damaged");
  journal.indexExisted = indexFlag == 1;
  journal.indexContent = std::string(in.Bytes(indexLength));
  if (withPortfolio) {
    const std::uint8_t portfolioFlag = in.U8();
    const std::uint64_t portfolioLength = in.U64();
    if (!in.Ok() || portfolioFlag > 1 || portfolioLength > kMaxPortfolioBytes ||
        (portfolioFlag == 0 && portfolioLength > 0))
      return Fail(why, "its folio.dat part is damaged");
    journal.portfolioKept = portfolioFlag == 1;
    journal.portfolioContent = std::string(in.Bytes(portfolioLength));
  }
  const std::uint32_t descriptionLength = in.U32();
  if (!in.Ok() || descriptionLength > kMaxDescription) return Fail(why, "its description is damaged");
  journal.description = std::string(in.Bytes(descriptionLength));
  const std::uint32_t writtenCount = in.U32();
  if (!in.Ok() || writtenCount > kMaxRegions) return Fail(why, "its list of regions is damaged");
  for (std::uint32_t i = 0; i < writtenCount; ++i) {
    const std::uint8_t file = in.U8();
    ChangeRegion region;
    region.offset = in.I64();
    region.length = in.I64();
    if (!in.Ok() || !DataFile(file)) return Fail(why, "its list of regions is damaged");
    region.file = static_cast<StockFile>(file);
    journal.written.push_back(region);
  }
  const std::uint32_t savedCount = in.U32();
  if (!in.Ok() || savedCount > kMaxRegions) return Fail(why, "its saved bytes are damaged");
  for (std::uint32_t i = 0; i < savedCount; ++i) {
    const std::uint8_t file = in.U8();
    StockJournal::Saved saved;
    saved.offset = in.I64();
    const std::uint64_t length = in.U64();
    saved.bytes = std::string(in.Bytes(length));
    if (!in.Ok() || !DataFile(file)) return Fail(why, "its saved bytes are damaged");
    saved.file = static_cast<StockFile>(file);
    journal.saved.push_back(std::move(saved));
  }
  // Bytes left between the last saved region and the seal mean the counts do not describe the
  // content.
  if (!in.AtEnd()) return Fail(why, "it holds more than a journal");
  return true;
}

// ApplyJournal writes and truncates without range checks of its own, so whatever it relies on has
// to be established here.
bool CheckJournalAgainstFiles(const StockJournal& journal, std::int64_t headerSizeNow, std::int64_t priceSizeNow,
                              std::string& why) {
  struct Sizes {
    StockFile file;
    std::int64_t old;
    std::int64_t now;
  };
  for (const Sizes& s : {Sizes{StockFile::Header, journal.headerSize, headerSizeNow},
                         Sizes{StockFile::Prices, journal.priceSize, priceSizeNow}}) {
    const std::string label = FileLabel(s.file);
    if (s.old < 0 || s.old > MaxBytes(s.file))
      return Fail(why, "its old size of " + label + " (" + std::to_string(s.old) + " bytes) is impossible");
    // An undo may only shorten a file: the journal holds no bytes to fill a gap with.
    if (s.old > s.now)
      return Fail(why, "it would make " + label + " longer (" + std::to_string(s.old) + " bytes, now " +
                           std::to_string(s.now) + ")");
    // What lies beyond the old end must be what the change said it would write.
    std::int64_t reach = s.old;
    // With an old size of 1000 and a region at 1000 of length 300, reach is 1300: a file of 1300
    // bytes or fewer passes, one of 1301 is refused. The limit is tested by subtraction, so offset
    // plus length cannot overflow here or in the later checks.
    for (const ChangeRegion& region : journal.written) {
      if (region.offset < 0 || region.length < 0 || region.offset > MaxBytes(region.file) ||
          region.length > MaxBytes(region.file) - region.offset)
        return Fail(why, "it names a region outside " + std::string(FileLabel(region.file)));
      if (region.file == s.file) reach = std::max(reach, region.offset + region.length);
    }
    if (s.now > reach)
      return Fail(why, "it would cut " + label + " from " + std::to_string(s.now) + " to " + std::to_string(s.old) +
                           " bytes, more than the change wrote");
  }
  if (std::string fault = ChangeRegionsFault(journal.written); !fault.empty())
    return Fail(why, "it says the change wrote " + fault);
  for (const StockJournal::Saved& saved : journal.saved) {
    const std::int64_t old = saved.file == StockFile::Header ? journal.headerSize : journal.priceSize;
    const auto length = static_cast<std::int64_t>(saved.bytes.size());
    if (saved.offset < 0 || saved.offset > old || length > old - saved.offset)
      return Fail(why, "it would write bytes beyond the old end of " + std::string(FileLabel(saved.file)));
    // The saved range must lie inside a single written region. BeginChange clips a region to the
    // old file, so one at 900 of length 200 in a 1000-byte file saves 900 to 1000 and passes.
    const bool declared = std::any_of(journal.written.begin(), journal.written.end(), [&](const ChangeRegion& r) {
      return r.file == saved.file && r.offset <= saved.offset && saved.offset + length <= r.offset + r.length;
    });
    if (!declared)
      return Fail(why, "it would write " + std::string(FileLabel(saved.file)) + " where the change did not");
  }
  // Without an old index ApplyJournal deletes stock.idx, which is acceptable only if the old
  // header file was empty.
  if (!journal.indexExisted && journal.headerSize > 0)
    return Fail(why, "it would remove stock.idx from a database with stocks");
  std::vector<int> records;
  std::string indexError;
  if (journal.indexExisted && !ParseIndexFile(journal.indexContent, records, indexError))
    return Fail(why, "its old stock.idx is damaged: " + indexError);
  if (journal.portfolioKept)
    if (std::string fault = KeptPortfolioFault(journal.portfolioContent); !fault.empty())
      return Fail(why, std::string("its old ") + PortfolioFileName + " is damaged: " + fault);
  // Header records are numbered from 1, so an old file of three records allows 1 to 3, and an
  // empty one allows none.
  const auto oldHeaders = static_cast<int>(journal.headerSize / HeaderRecordSize);
  for (const int record : records)
    if (record < 1 || record > oldHeaders)
      return Fail(why, "its old stock.idx names header record " + std::to_string(record) + ", which the old " +
                           kHeaderFile + " did not hold");
  return true;
}

}  // namespace stock

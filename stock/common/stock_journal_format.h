#pragma once
// The undo journal stock.jnl in bytes, and the checks it must pass before a
// single byte of it is played back.
//
// Layout (little-endian): "STKJNL03"; the old sizes of stock.hdr and
// stock.dat (int64); whether stock.idx existed (1 byte) and its whole old
// content (uint64 length, bytes); whether the change rewrites folio.dat (1
// byte) and its whole old content (uint64 length, bytes); what the change
// is, in words (uint32 length, text); the regions the change may write (uint32 count; file byte,
// int64 offset, int64 length); the old bytes of those regions as far as the
// old files held them (uint32 count; file byte, int64 offset, uint64 length,
// bytes); a 64-bit FNV-1a hash of all that; "STKJEND!". The form before,
// "STKJNL02", lacks the folio.dat part and is still undone, as a change that
// left folio.dat alone.
//
// The journal is written atomically, so one that is cut short or fails its
// hash was damaged afterwards; one that passes may still have been made by
// hand. Either way it is played back only when CheckJournalAgainstFiles finds
// that it describes a change of these very files: old sizes within the
// formats and not above the present sizes (no change makes a file shorter),
// growth only where the change said it would write, no more written than one
// change writes (ChangeRegionsFault), saved bytes inside the
// old files and inside what the change said it would write, an old stock.idx
// that names only records the old stock.hdr held, an old folio.dat that
// reads as a portfolio.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stock/common/stock_files.h"

namespace stock {

struct StockJournal {
  struct Saved {
    StockFile file = StockFile::Prices;
    std::int64_t offset = 0;
    std::string bytes;
  };
  std::int64_t headerSize = 0;
  std::int64_t priceSize = 0;
  bool indexExisted = false;
  std::string indexContent;
  bool portfolioKept = false;         // the change rewrites folio.dat too
  std::string portfolioContent;       // folio.dat's old bytes, put back with the rest
  std::string description;            // "the posting of 03/16/92 to ACME"
  std::vector<ChangeRegion> written;  // stock.hdr and stock.dat regions the change may write
  std::vector<Saved> saved;           // their old bytes within the old sizes
};

std::string EncodeStockJournal(const StockJournal& journal);
// `body` (from the magic up to the saved bytes) with its hash and end mark.
std::string SealStockJournal(std::string body);
// What one change may write: at most one window of stock.dat (100 records)
// and at most every header record of stock.hdr; no change of ours writes
// more, so a journal claiming more was not made by one. "" when the regions
// keep to that, otherwise the fault in words.
std::string ChangeRegionsFault(const std::vector<ChangeRegion>& regions);
// "" when `content` may be kept as folio.dat's old bytes (it reads as a
// portfolio and is not larger than a journal keeps), otherwise why not.
std::string KeptPortfolioFault(const std::string& content);
// False, with why in words, for anything but a whole journal of ours.
bool DecodeStockJournal(std::string_view bytes, StockJournal& journal, std::string& why);
// False, with why in words, when playing `journal` back over files of the
// given present sizes could do anything but undo a change of ours.
bool CheckJournalAgainstFiles(const StockJournal& journal, std::int64_t headerSizeNow, std::int64_t priceSizeNow,
                              std::string& why);

}  // namespace stock

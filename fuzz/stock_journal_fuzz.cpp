// The undo journal stock.jnl as a hostile program or a damaged disk might
// leave it, over a database of two stocks: a journal built from the input's
// values (so every check is reached), the input sealed with a valid check
// sum, or the raw input. Opening the database never crashes, never makes
// stock.hdr or stock.dat longer than they were, plays a journal back only
// when it fits the files, and otherwise leaves every file as it was.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_input.h"
#include "kits/dos/file_io.h"
#include "stock/common/stock_changes.h"
#include "stock/common/stock_journal_format.h"

namespace {

struct Database {
  fuzz::ScratchFile journal{"stock.jnl"};
  std::string header, prices, index, portfolio;

  Database() {
    std::string error;
    stock::StockDatabase db(journal.Folder());
    stock::StockList list;
    if (!stock::CreateEmptyStockDatabase(journal.Folder(), error) || !db.LoadStockList(list, error)) std::abort();
    for (const char* name : {"ACME", "BETA"}) {
      stock::NewStock s;
      s.name = name;
      s.day = {11, 9, 10, 500};
      s.longLength = 12, s.shortLength = 5, s.chordLength = 3;
      if (stock::AddStockRecords(db, list, s, "03/15/92", error) != stock::AddOutcome::Added) std::abort();
    }
    db.Close();
    header = Read("stock.hdr");
    prices = Read("stock.dat");
    index = Read("stock.idx");
    portfolio = Read("folio.dat");
  }
  std::string Read(const char* name) const {
    std::string bytes;
    if (!dos::ReadWholeFile(journal.Folder() + name, bytes)) bytes = "(missing)";
    return bytes;
  }
  // Puts back what the last input changed (most inputs change nothing).
  void Restore() const {
    for (auto [name, bytes] : {std::pair{"stock.hdr", &header}, std::pair{"stock.dat", &prices},
                               std::pair{"stock.idx", &index}, std::pair{"folio.dat", &portfolio}})
      if (Read(name) != *bytes && dos::WriteFileAtomically(journal.Folder() + name, *bytes) != 0) std::abort();
    std::remove((journal.Folder() + "stock.jnl.bad").c_str());
  }
};

std::int64_t Small(fuzz::InputCursor& in, int limit) { return static_cast<std::int64_t>(in.Word() % limit) - 40; }

std::string BuiltJournal(fuzz::InputCursor& in, const Database& db) {
  stock::StockJournal j;
  j.headerSize = Small(in, 1300);
  j.priceSize = (in.Byte() & 1) ? static_cast<std::int64_t>(db.prices.size()) : Small(in, 4000);
  j.indexExisted = (in.Byte() & 3) != 0;
  j.indexContent = std::string(in.Take(in.Byte() % 24));
  // folio.dat's old bytes: a portfolio of one holding, or whatever the input gives.
  if (const std::uint8_t kept = in.Byte() % 4; kept != 0) {
    j.portfolioKept = true;
    j.portfolioContent = kept == 1 ? std::string("1\r\n\"ACME\",\"03/15/92\",40,0,420,10,0\r\n")
                                   : std::string(in.Take(in.Byte()));
  }
  j.description = "the fuzzed change";
  for (int n = in.Byte() % 4; n > 0; --n)
    j.written.push_back({(in.Byte() & 1) ? stock::StockFile::Header : stock::StockFile::Prices, Small(in, 4000),
                         Small(in, 4000)});
  for (int n = in.Byte() % 4; n > 0; --n) {
    stock::StockJournal::Saved saved;
    saved.file = (in.Byte() & 1) ? stock::StockFile::Header : stock::StockFile::Prices;
    saved.offset = Small(in, 4000);
    saved.bytes = std::string(in.Take(in.Byte()));
    j.saved.push_back(std::move(saved));
  }
  return stock::EncodeStockJournal(j);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Database db;
  db.Restore();
  fuzz::InputCursor in(data, size);
  const std::uint8_t mode = in.Byte() % 3;
  const std::string bytes = mode == 0 ? BuiltJournal(in, db)
                            : mode == 1 ? stock::SealStockJournal(std::string(in.Rest()))
                                        : std::string(in.Rest());
  db.journal.Write(bytes);

  stock::StockDatabase opened(db.journal.Folder());
  std::string error;
  const bool open = opened.Open(error);
  const std::string report = opened.TakeRecoveryReport();
  opened.Close();
  const std::string header = db.Read("stock.hdr"), prices = db.Read("stock.dat");
  if (header.size() > db.header.size() || prices.size() > db.prices.size()) std::abort();  // never grown
  stock::StockJournal journal;
  std::string why;
  const bool fits = stock::DecodeStockJournal(bytes, journal, why) &&
                    stock::CheckJournalAgainstFiles(journal, static_cast<std::int64_t>(db.header.size()),
                                                    static_cast<std::int64_t>(db.prices.size()), why);
  if (!open) return 0;  // a journal that could not be undone is kept; the files were not opened further
  // Played back: the journal is gone and the report names the change; set
  // aside: it lies beside as stock.jnl.bad.
  // Asked of the folder, not of Read: a journal may hold any bytes, "(missing)" too.
  const bool setAside = std::filesystem::exists(db.journal.Folder() + "stock.jnl.bad");
  if (fits == setAside) std::abort();
  if (fits && report.rfind(journal.description + " was interrupted and has been undone", 0) != 0) std::abort();
  if (!fits && (header != db.header || prices != db.prices || db.Read("stock.idx") != db.index ||
                db.Read("folio.dat") != db.portfolio))
    std::abort();
  // A journal that keeps no folio.dat never touches it.
  if (!journal.portfolioKept && db.Read("folio.dat") != db.portfolio) std::abort();
  return 0;
}

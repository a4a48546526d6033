// crash_driver DATADIR SAVE: makes one save of the suite in DATADIR (laid
// out by mkdata and samplestocks) through the same routines the programs
// use, so the crash trials can kill it at any write, flush or rename;
// crash_driver DATADIR check: what a program starting afterwards does
// (the folders' exclusive locks, with their recovery, and the stock files
// opened), printing the recovery's report.
//
// Saves: scan (the scan's Save Entry: history and lottery file), drawing
// (a drawing posted without a scan, as Post another does), lottery (a
// lottery file rewritten), create (a new lottery file), settings (a
// record of RANDOMNO.DAT), post, add, delete, rename, recalc (the stock
// changes; recalc is the index recalculation of a stock), portfolio
// (folio.dat rewritten), and the tracker's outside programs' changes:
// import (quotefeed's command form on DATADIR/import/prices.csv, which takes
// the lock itself), split (HALVER's 2:1 split of the first stock and of its
// purchases in folio.dat, one change), correct
// (tickedit's correction of a day of the first stock); and saves made by
// the full-screen programs themselves, their routines run over the test
// face with the keys a user types: presets (PRESETS: a colour changed,
// Save), folio (folio: a purchase of the first stock added), halver (HALVER:
// the first stock split 2:1 with its purchases), numbix-scan (the
// analyser: a drawing entered, scanned and saved with Save Entry). clips is no save: the
// analyser's notice clip loaded from lottery.slb and played into silence,
// for the trials of damaged clip libraries.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kits/dos/dos_services.h"
#include "kits/dos/file_io.h"
#include "kits/dos/folder_lock.h"
#include "kits/dos/printer.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/test_face/test_face.h"
#include "lottery/analysis/scan_history.h"
#include "lottery/analysis/scan_save.h"
#include "lottery/common/lottery_data.h"
#include "lottery/common/settings_file.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/numbix_app.h"
#include "lottery/screens/play_sound_clip.h"
#include "stock/common/indicators.h"
#include "stock/common/portfolio.h"
#include "stock/common/stock_changes.h"
#include "stock/folio/folio_app.h"
#include "stock/halver/halver_app.h"
#include "stock/halver/split_stock.h"
#include "stock/presets/presets_app.h"
#include "stock/quotefeed/quotefeed_app.h"
#include "stock/screens/outside_program.h"
#include "stock/tickedit/tickedit_app.h"
#include "tests/support/fake_dos.h"

namespace {

constexpr const char* kLottery = "FIVE69PB.LOT";

int Fail(const std::string& what) {
  std::fprintf(stderr, "crash_driver: %s\n", what.c_str());
  return 1;
}

int LotterySave(const std::string& save) {
  if (save == "create") {
    const int error = lottery::WriteNewLotteryFile("NEW6.LOT", 6, 6, false, 49);
    return error == 0 ? 0 : Fail("create: " + dos::FileErrorText(error));
  }
  if (save == "settings")
    return lottery::WriteSettingsRecord(lottery::SettingsFileName, lottery::SoundOnRecord, 1) ? 0 : Fail("settings");
  lottery::AnalysisContext st;
  st.settings = lottery::LoadSettings(st.settingsPath);
  st.lottery.fileName = lottery::PadName(kLottery);
  if (lottery::LoadLotteryFile("", st.lottery.fileName, st.lottery) != lottery::NoticeCode::None)
    return Fail(std::string(kLottery) + " does not load");
  const std::int16_t drawn[] = {3, 14, 27, 45, 60, 7};
  st.lottery.drawDates[0] = "12/20/26";
  for (int j = 1; j <= 6; ++j) st.lottery.drawings[0][j] = drawn[j - 1];
  if (save == "lottery") {
    st.lottery.drawDates[1] = "01/01/26";
    const int error = lottery::SaveLotteryFile("", st.lottery);
    return error == 0 ? 0 : Fail("lottery: " + dos::FileErrorText(error));
  }
  if (save == "drawing") {
    const int error = lottery::PostDrawing(st);
    return error == 0 ? 0 : Fail("drawing: " + dos::FileErrorText(error));
  }
  for (int row = 1; row <= 7; ++row)
    for (int wheel = 1; wheel <= 4; ++wheel) st.scanTable.at(row, wheel, 3) = static_cast<std::int16_t>(row + wheel);
  // As Save Entry does: a history that is there is merged first.
  lottery::HistoryResult merged;
  if (dos::DosServices().FileProbe(lottery::HistoryFileName("", st.lottery.fileName)) != 0)
    merged = lottery::ScanHistoryIO(st, 0);
  // As the scan says it: the save goes on, the history left unchanged.
  if (!merged.ok()) std::fprintf(stderr, "crash_driver: history refused: %s\n", merged.message.c_str());
  const int error = lottery::PostDrawing(st, merged.ok());
  return error == 0 ? 0 : Fail("scan: " + dos::FileErrorText(error));
}

int StockSave(const std::string& save) {
  std::string error;
  if (save == "portfolio") {
    std::vector<stock::Holding> holdings;
    if (!stock::ReadPortfolio(holdings, error)) return Fail(error);
    stock::Holding h;
    h.stockName = "DEMO AIR";
    h.purchaseDate = "12/20/26";
    h.shares = 10;
    h.grossPrice = stock::FixedAmount::FromDouble(250);
    holdings.push_back(h);
    return stock::SavePortfolio(holdings, error) ? 0 : Fail(error);
  }
  stock::StockDatabase db;
  stock::StockList list;
  if (!db.LoadStockList(list, error)) return Fail(error);
  bool done = false;
  if (save == "post") {
    done = stock::PostDay(db, list.slots[1].headerRecord, stock::DayEntry{30, 28, 29, 900}, "12/20/26", error);
  } else if (save == "add") {
    stock::NewStock s;
    s.name = "ZETA";
    s.day = {11, 9, 10, 500};
    s.longLength = 12, s.shortLength = 5, s.chordLength = 3;
    done = stock::AddStockRecords(db, list, s, "12/20/26", error) == stock::AddOutcome::Added;
  } else if (save == "delete") {
    done = stock::DeleteStockRecords(db, list, 1, error);
  } else if (save == "rename") {
    done = stock::RenameStockRecords(db, list, 2, "RENAMED", error);
  } else if (save == "split" || save == "correct") {
    const int record = list.slots[1].headerRecord;
    stock::StockHeader header;
    stock::PriceWindow window;
    if (!db.ReadHeader(record, header, error) || !db.ReadWindow(header.firstRecord, window, error)) return Fail(error);
    const std::string name = list.slots[1].name;
    if (save == "split") {
      std::vector<stock::Holding> holdings;
      if (!stock::ReadPortfolio(holdings, error)) return Fail(error);
      if (stock::SplitHoldings(holdings, name, {2, 1}) == 0) return Fail("folio.dat holds no purchase of " + name);
      done = stock::SplitWindow(window, header, {2, 1}, error) &&
             stock::WriteSplit(db, record, header, window, {2, 1}, &holdings, error);
    } else {
      stock::PriceRecord day = window[50];
      day.close += 0.5f;
      day.high += 0.5f;
      stock::ReviseDay(window, header, 50, day);
      done = stock::ReplaceStockWindow(db, record, header, window, error, "the correction of day 51 of " + name);
    }
  } else if (save == "recalc") {
    // As after an indicator change of the first stock to lengths 30, 5, 3:
    // every index of days 1 to 99 changes.
    stock::StockHeader header;
    int state = 0;
    done = db.ReadHeader(list.slots[1].headerRecord, header, error);
    header.longLength = 30;
    done = done && stock::RecalculateIndexes(db, header, 1, stock::WindowDays - 1, true, state, error);
  } else {
    return Fail("no save called " + save);
  }
  return done ? 0 : Fail(save + ": " + error);
}

// A save made by a full-screen program: its routine over the test face with
// the keys of `type`, in the stock folder (the working directory).
// Every file of the working folder with its bytes.
std::map<std::string, std::string> FolderFiles() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    std::string bytes;
    if (entry.is_regular_file() && dos::ReadWholeFile(entry.path().string(), bytes))
      files[entry.path().filename().string()] = bytes;
  }
  return files;
}

// What a full-screen program's save came to: 0 when it changed the files,
// 1 when it changed nothing and said so (its fault box beeps), 2 when it
// changed nothing without a word.
int Outcome(const std::string& save, const std::map<std::string, std::string>& before, int beeps) {
  if (FolderFiles() != before) return 0;
  if (beeps > 0) return Fail(save + ": refused, and the program said so");
  std::fprintf(stderr, "crash_driver: %s: nothing was saved and nothing said\n", save.c_str());
  return 2;
}

int ScreenSave(const std::string& save) {
  namespace keys = kit::keys;
  kit::TestFace face;
  testsupport::FakeDos dos;
  dos::MemoryPrinter printer;
  stock::StockServices services{face.kit, dos, printer};
  stock::StockDatabase db;
  stock::StockList list;
  std::string error;
  if (!db.LoadStockList(list, error)) return Fail(error);
  db.Close();
  const auto before = FolderFiles();
  stock::StockHandover block;
  block.SetStocks(list);
  block.inDataDirectory = 1;
  block.tradingDate = "12/20/26";
  try {
    if (save == "folio") {
      // Add: the first listed stock, its date, shares, gross price and
      // commission, Accept; then Quit.
      face.input.Key('a').Key(keys::Enter);
      face.input.Type("12/20/26").Key(keys::Enter).Type("40").Key(keys::Enter);
      face.input.Type("900").Key(keys::Enter).Type("20").Key(keys::Enter).Key('A').Key('q');
      stock::FolioApp app(services, block);
      if (stock::RunFolio(app) != stock::FolioExit::StartedTracker) return Fail("folio did not end by its Quit");
    } else {
      stock::OutsideProgram app(services, block, save == "presets" ? "PRESETS" : "HALVER");
      if (save == "presets") {
        // F4 one colour on, Save, the box's Enter; Esc leaves.
        for (int i = 0; i < 4; ++i) face.input.Key(keys::Down);
        face.input.Key(keys::Right).Key('s').Key(keys::Enter);
        stock::RunOutsideProgram(app, stock::RunPresets);
      } else {
        // The first stock, Accept, 2:1, Split, its purchases too, the box's Enter, Esc.
        face.input.Key(keys::Enter).Key('a').Key(keys::Enter).Key('s').Key('y').Key(keys::Enter).Key(keys::Esc);
        stock::RunOutsideProgram(app, stock::RunHalver);
      }
    }
  } catch (const kit::ScriptExhausted&) {
    // A fault box took a key the save's path would have had: the program
    // stays, asking for more; what it wrote (or not) is what counts.
    return Outcome(save, before, face.display.beeps);
  }
  if (face.input.Remaining() != 0) return Fail(save + ": the program ended before the keys were spent:\n" + face.Dump());
  return Outcome(save, before, face.display.beeps);
}

// The analyser's TICKET > ENTER DRAWING with its scan and Save Entry, run
// over the test face with the keys a user types: the drawing, Accept, no
// other drawing, no printing, no printout, Save Entry, no review.
int NumbixScanSave() {
  namespace keys = kit::keys;
  kit::TestFace face;
  testsupport::FakeDos dos;
  dos::MemoryPrinter printer;
  sound::SilentOutput audio;
  lottery::NumbixApp app{{face.kit, dos, printer, audio}, {}, {}};
  app.state.settings = lottery::LoadSettings(app.state.settingsPath);
  app.state.lottery.fileName = lottery::PadName(kLottery);
  if (lottery::LoadLotteryFile("", app.state.lottery.fileName, app.state.lottery) != lottery::NoticeCode::None)
    return Fail(std::string(kLottery) + " does not load");
  const auto before = FolderFiles();
  // A drawing after the newest stored one (the scan save's, of 12/20/26) and
  // not after the program's today.
  dos.now = {2026, 12, 23, 9, 5, 7};
  // A year of 10 to 29 typed with two digits ends with Enter.
  face.input.Type("122326").Key(kit::keys::Enter);
  for (const char* typed : {"03", "14", "27", "45", "60", "07"}) face.input.Type(typed);
  for (int key : {int{'A'}, int{'N'}, int{'N'}, int{'N'}, int{'S'}, int{'N'}}) face.input.Key(key);
  try {
    lottery::WinningTicketScan(app);
  } catch (const kit::ScriptExhausted&) {
    return Outcome("numbix-scan", before, face.display.beeps);
  }
  return Outcome("numbix-scan", before, face.display.beeps);
}

// What the analyser does with lottery.slb when a notice sounds: the clip
// loaded as its notice box loads it and played, here into silence.
int PlayClips() {
  sound::SilentOutput silence;
  lottery::PlaySoundClip(silence, 9000, 9000, "lottery.slb", "error");
  return 0;
}

// Takes a folder's exclusive lock (its recovery runs) and keeps it.
bool Lock(dos::FolderLock& lock, const std::string& folder, std::string& report) {
  std::string message;
  if (lock.Acquire(folder, "crash_driver", dos::LockMode::Exclusive, message) != dos::LockOutcome::Held) {
    Fail(message);
    return false;
  }
  if (!lock.RecoveryReport().empty()) report += lock.RecoveryReport() + "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: crash_driver DATADIR SAVE|check");
  const std::string data = argv[1], save = argv[2];
  const bool lotterySide =
      save == "scan" || save == "drawing" || save == "lottery" || save == "create" || save == "settings" ||
      save == "clips" || save == "numbix-scan";
  dos::FolderLock lotto, stockLock;
  std::string report;
  if (save == "check") {
    if (!Lock(lotto, data + "/lotto", report) || !Lock(stockLock, data + "/stock", report)) return 1;
    stock::StockDatabase db(data + "/stock");
    std::string error;
    if (!db.Open(error)) return Fail(error);
    report += db.TakeRecoveryReport();
    std::printf("%s", report.c_str());
    return 0;
  }
  if (save == "import") {
    std::ostringstream out, err;
    if (stock::RunQuotefeedCommand({data, "DEMO AIR", data + "/import/prices.csv", "--yes"}, out, err, {2026, 12, 31}) == 0)
      return 0;
    return Fail(err.str());
  }
  const std::string folder = data + (lotterySide ? "/lotto" : "/stock");
  if (!Lock(lotterySide ? lotto : stockLock, folder, report)) return 1;
  if (::chdir(folder.c_str()) != 0) return Fail(folder + ": " + std::strerror(errno));
  if (save == "presets" || save == "folio" || save == "halver") return ScreenSave(save);
  if (save == "clips") return PlayClips();
  if (save == "numbix-scan") return NumbixScanSave();
  return lotterySide ? LotterySave(save) : StockSave(save);
}

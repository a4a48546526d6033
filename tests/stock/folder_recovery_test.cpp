// What taking the stock folder's lock finished at start-up is told by every
// stock program that takes the lock on its own, in the box that tells what
// the stock journal undid. The stock programs keep their changes in the
// stock journal, but a folder can still hold a journal of the multi-file
// change (a lottery folder's files copied in, a tampered folder), which the
// lock completes or sets aside; the files it touches must not change
// without a word.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kits/dos/file_change.h"
#include "kits/dos/folder_lock.h"
#include "stock/folio/folio_app.h"
#include "stock/launcher/launcher_app.h"
#include "stock/screens/outside_program.h"
#include "stock/tickex/tickex_app.h"
#include "tests/stock/stock_app_fixture.h"

namespace stock::fixtures {
namespace {

namespace keys = kit::keys;

// Each program as its main() runs it, handed the lock's report; it runs
// until the script is spent (or, the launcher, until it starts tickex).
struct Program {
  const char* name;
  std::function<void(StockAppFixture&, const std::string& report)> run;
  const char* shownAfter;  // what the screen shows once the box is answered; nullptr: tickex was started
};

const Program kPrograms[] = {
    {"tickex",
     [](StockAppFixture& f, const std::string& report) {
       TickexApp app{f.services};
       app.folderRecoveryReport = report;
       TrackerMenu(app);
     },
     "SELECT DESIRED ACTION"},
    {"tickedit",
     [](StockAppFixture& f, const std::string& report) {
       OutsideProgram app(f.services, {}, "tickedit");
       app.folderRecoveryReport = report;
       // The routine loads the stock list once more, as each program's stock
       // choice does, and waits for a key.
       RunOutsideProgram(app, [](OutsideProgram& a) {
         a.LoadStocks();
         a.kit().PrintScreen(1, 1, 0x17, "THE ROUTINE RUNS");
         a.kit().WaitKey();
       });
     },
     "THE ROUTINE RUNS"},
    {"folio",
     [](StockAppFixture& f, const std::string& report) {
       FolioApp app{f.services};
       app.folderRecoveryReport = report;
       RunFolio(app);
     },
     " STOCK PORTFOLIO "},
    {"marketeer", [](StockAppFixture& f, const std::string& report) { RunLauncher(f.face.kit, f.dos, report); },
     nullptr},
};

// The journals a folder may hold: one whose change is complete in its
// temporaries (the lock renames them into place), and a damaged one (set aside).
struct Journal {
  const char* what;
  std::function<void(StockAppFixture&)> lay;
  const char* said;
};

const Journal kJournals[] = {
    {"a change to finish",
     [](StockAppFixture& f) {
       // stock.idx replaced by what it holds: the files stay readable.
       const std::string index = f.dir.Read("stock.idx");
       f.dir.Write("stock.idx.tmp-abcdef", index);
       f.dir.Write(dos::FileChangeJournalName,
                   dos::EncodeFileChangeJournal({dos::StepFor("stock.idx", "stock.idx.tmp-abcdef", index)}));
     },
     "An interrupted save was completed: stock.idx."},
    {"a damaged journal", [](StockAppFixture& f) { f.dir.Write(dos::FileChangeJournalName, "not a journal"); },
     "was set aside as"},
};

// The lock's report as ProgramHost::Start leaves it for the program.
std::string TakeLock(dos::FolderLock& lock) {
  std::string message;
  EXPECT_EQ(lock.Acquire(".", "tickex", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
  return lock.RecoveryReport();
}

TEST(FolderRecovery, EveryStockProgramTellsOnceWhatTheLockFinishedAtItsStart) {
  for (const Program& p : kPrograms)
    for (const Journal& j : kJournals) {
      const std::string what = std::string(p.name) + ", " + j.what;
      StockAppFixture f;
      j.lay(f);
      dos::FolderLock lock;
      const std::string report = TakeLock(lock);
      ASSERT_NE(report.find(j.said), std::string::npos) << what << ": " << report;
      EXPECT_FALSE(f.dir.Exists(dos::FileChangeJournalName)) << what;

      ASSERT_TRUE(f.RunsDry([&] { p.run(f, report); })) << what;
      EXPECT_TRUE(f.Shows(" INTERRUPTED CHANGE ")) << what << "\n" << f.Dump();
      EXPECT_TRUE(f.Shows(j.said)) << what << "\n" << f.Dump();
      EXPECT_TRUE(f.dos.starts.empty()) << what << ": nothing goes on before the box is answered";

      // Answered, the program goes on and the box does not come again.
      f.input().Key(keys::Enter);
      const bool dry = f.RunsDry([&] { p.run(f, report); });
      if (p.shownAfter) {
        EXPECT_TRUE(dry) << what;
        EXPECT_TRUE(f.Shows(p.shownAfter)) << what << "\n" << f.Dump();
        EXPECT_FALSE(f.Shows(" INTERRUPTED CHANGE ")) << what << "\n" << f.Dump();
      } else {
        EXPECT_EQ(f.dos.starts.size(), 1u) << what;
      }
    }
}

// Where what the lock finished leaves the stock files unreadable, the
// tracker says both: first what the lock did, then that the files cannot
// be read.
TEST(FolderRecovery, TheTrackerTellsWhatTheLockFinishedBeforeStockFilesItCannotRead) {
  StockAppFixture f;
  const std::string index = " 7 \r\n";  // names a header record stock.hdr does not hold
  f.dir.Write("stock.idx.tmp-abcdef", index);
  f.dir.Write(dos::FileChangeJournalName,
              dos::EncodeFileChangeJournal({dos::StepFor("stock.idx", "stock.idx.tmp-abcdef", index)}));
  dos::FolderLock lock;
  const std::string report = TakeLock(lock);
  EXPECT_EQ(f.dir.Read("stock.idx"), index);
  auto run = [&] {
    TickexApp app{f.services};
    app.folderRecoveryReport = report;
    TrackerMenu(app);
  };
  ASSERT_TRUE(f.RunsDry(run));
  EXPECT_TRUE(f.Shows("An interrupted save was completed: stock.idx.")) << f.Dump();
  f.input().Key(keys::Enter);
  ASSERT_TRUE(f.RunsDry(run));
  EXPECT_TRUE(f.Shows("The stock files cannot be read:")) << f.Dump();
  EXPECT_FALSE(f.Shows(" INTERRUPTED CHANGE ")) << f.Dump();
}

}  // namespace
}  // namespace stock::fixtures

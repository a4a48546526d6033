// quotefeed through its screens and as a command: the file list, the
// preview, the questions, what is written and what is not, and the refusal
// of files that are no price files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include "kits/dos/file_change.h"
#include "kits/dos/folder_lock.h"
#include "stock/common/price_file_text.h"
#include "stock/quotefeed/quotefeed_app.h"
#include "tests/stock/outside_fixture.h"
#include "tests/support/button_looks.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

// The trading date: the files' days are all before it.
constexpr CalendarDate kToday{2026, 12, 31};

// ACME (full prices) and BETA (close only), both added on 03/15/92; the
// program runs in the stock folder, the import folder lies beside it, as
// the tracker leaves things. `data` is the folder holding both.
struct QuotefeedFixture : OutsideFixture {
  // The screens work on the stock files at the top of the temp folder. The stock subfolder made
  // here is for the command form, which looks for stock/ under its DATADIR; tests of that form
  // first copy stock.hdr, stock.dat and stock.idx into it.
  QuotefeedFixture() : OutsideFixture("quotefeed") {
    PutStock("ACME", {12, 10, 11.5f, 5000});
    // A stock entered by close only holds its close as high and low and no volume, hence three
    // equal prices and a 0.
    PutStock("BETA", {5, 5, 5, 0}, EntryCloseOnly);
    std::filesystem::create_directories(dir.Path() / "stock");
    data = dir.Path();
  }
  std::filesystem::path data;

  // Three days after the stored one, in a price site's form.
  static std::string ThreeDays() {
    return "Date,Open,High,Low,Close,Adj Close,Volume\n"
           "1992-03-15,1,12,10,11.5,1,100\n"  // stored already
           "1992-03-16,1,12.1,11.2,11.8,1,\"7,001\"\n"
           "1992-03-17,1,12.3,11.5,12.05,1,6500\n"
           "1992-03-18,1,12.4,11.9,12.3,1,12000\n"
           "1992-03-19,null,null,null,null,null,null\n";
  }
  // The stock picked and accepted, the first file chosen.
  kit::ScriptedInput& ToPreview() { return input().Key(keys::Enter).Key('a').Key(keys::Enter); }
};

TEST(Quotefeed, TheFilesOfTheStockFolderAndOfTheImportFolderBesideItAreOffered) {
  testsupport::TempDir dir;
  // The extension counts in any case (B.TXT, c.Prn), and only the last one counts: old.csv.bak
  // ends in .bak and must stay out, as must notes.doc.
  for (const char* name : {"stock/a.csv", "stock/B.TXT", "stock/c.Prn", "stock/notes.doc", "import/z.csv",
                           "import/y.txt", "import/old.csv.bak", "import/Kurse-M\u00e4rz.csv"})
    dir.Write(name, "x");
  std::filesystem::create_directories(dir.Path() / "stock" / "sub.csv");  // a folder is no file
  // The offered files are looked for from the working folder, so the test has to stand in stock
  // for ../import to be found.
  std::filesystem::current_path(dir.Path() / "stock");
  dos::DosServices dos;
  // The stock folder's files come first, then those of import. Within each group capitals sort
  // before small letters, so B.TXT stands ahead of a.csv.
  std::vector<OfferedFile> offered = PriceFilesOffered(dos);
  std::vector<std::string> shown;
  for (const OfferedFile& f : offered) shown.push_back(f.shown);
  // A UTF-8 name shows in the screen's code page and opens by its own bytes.
  EXPECT_EQ(shown, (std::vector<std::string>{"B.TXT", "a.csv", "c.Prn", "import/Kurse-M\x84rz.csv", "import/y.txt",
                                             "import/z.csv"}));
  // The shown name starts with import/, but the path to open is relative to the stock folder and
  // needs the leading ../.
  EXPECT_EQ(offered[3].path, "../import/Kurse-M\u00e4rz.csv");
  EXPECT_EQ(offered[4].path, "../import/y.txt");
  // Back to the top of the temp folder, so that the working folder is not a subfolder when TempDir
  // is destroyed.
  std::filesystem::current_path(dir.Path());
}

TEST(Quotefeed, AFileNamedInUtf8IsListedReadablyAndTheRightFileOpens) {
  QuotefeedFixture f;
  f.dir.Write("Kurse-M\u00e4rz.csv", QuotefeedFixture::ThreeDays());
  // Enter picks ACME and 'a' accepts it. The script ends there, at the file list, so that the list
  // is what remains on the screen to be checked.
  f.input().Key(keys::Enter).Key('a');
  ASSERT_TRUE(f.RunsDry([&] { RunQuotefeed(f.app); }));
  EXPECT_TRUE(f.Shows("  Kurse-M\x84rz.csv")) << f.Dump();
  // A new run starts at the choice of the stock again, so the whole way to the preview has to be
  // keyed once more.
  f.ToPreview();
  ASSERT_TRUE(f.RunsDry([&] { RunQuotefeed(f.app); }));
  EXPECT_TRUE(f.Shows("Import into ACME from Kurse-M\x84rz.csv")) << f.Dump();
  EXPECT_TRUE(f.Shows("3 days after it will be posted (03/16/1992 to 03/18/1992).")) << f.Dump();
}

TEST(Quotefeed, ThePreviewShowsWhatWasRecognisedAndAcceptImportsTheNewDays) {
  QuotefeedFixture f;
  f.dir.Write("prices.csv", QuotefeedFixture::ThreeDays());
  f.ToPreview();
  ASSERT_TRUE(f.RunsDry([&] { RunQuotefeed(f.app); }));
  for (const char* text : {"Import into ACME from prices.csv",
                           "Columns: Date 1, Open 2 (not used), High 3, Low 4, Close 5, Adj Close 6 (not",
                           "Separated by comma;  dates YYYY-MM-DD;  decimal point",
                           "      3  1992-03-16,1,12.1,11.2,11.8,1,\"7,001\"",
                           "      3  03/16/1992      12.1      11.2      11.8        7001",
                           "3 days after it will be posted (03/16/1992 to 03/18/1992).",
                           "1 day on or before it is skipped.",
                           "1 line cannot be read: line 6 (the close \"null\" is no number).",
                           "Accept  Cancel  Retry"})
    EXPECT_TRUE(f.Shows(text)) << text << "\n" << f.Dump();

  QuotefeedFixture g;
  g.dir.Write("prices.csv", QuotefeedFixture::ThreeDays());
  g.ToPreview().Key('a').Key(keys::Enter).Key(keys::Esc);
  EXPECT_EQ(RunOutsideProgram(g.app, RunQuotefeed), OutsideExit::HandedBack);
  EXPECT_EQ(g.input().Remaining(), 0u);
  const PriceWindow window = g.Window(1);
  EXPECT_EQ(window[99].date, "03/18/92");
  EXPECT_EQ(window[99].close, 12.3f);
  EXPECT_EQ(window[97].date, "03/16/92");
  EXPECT_EQ(window[97].volume, 7001.0f);
  EXPECT_EQ(window[96].date, "03/15/92");
  EXPECT_EQ(g.HandedBack().lastCloses[1], FixedAmount::FromFloat(12.3f));

  // The same file through the command form gives the same files.
  QuotefeedFixture h;
  h.dir.Write("stock/prices.csv", QuotefeedFixture::ThreeDays());
  for (const char* name : {"stock.hdr", "stock.dat", "stock.idx"}) h.dir.Write(std::string("stock/") + name, h.dir.Read(name));
  std::ostringstream out, err;
  ASSERT_EQ(RunQuotefeedCommand({".", "ACME", "stock/prices.csv"}, out, err, kToday), 0) << err.str();
  EXPECT_EQ(h.dir.Read("stock/stock.dat"), g.dir.Read("stock.dat"));
  EXPECT_EQ(h.dir.Read("stock/stock.hdr"), g.dir.Read("stock.hdr"));
}

// A broker's export shows its own letters in the preview, in the PC's code
// page, whether it is written in UTF-8 or, as older Western exports are, in
// Latin-1 (a file that is not UTF-8 throughout); a control character of the
// file still shows as '?'.
TEST(Quotefeed, ABrokersExportIsPreviewedWithItsOwnLettersInUtf8OrLatin1) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> shown;
  } cases[] = {
      {"a German export in UTF-8",
       "Datum;Er\xC3\xB6" "ffnung;Hoch;Tief;Schluss;Volumen\r\n16.03.1992;11,50;12,10;11,20;11,80;7.001\r\n"
       "17.03.1992;11,80;12,30;11,50;gesch\xC3\xA4tzt;6.500\r\n",
       {"Columns: Date 1, Open 2 (not used), High 3, Low 4, Close 5, Volume 6",
        "Separated by semicolon;  dates DD.MM.YYYY;  decimal comma",
        "      1  Datum;Er\x94" "ffnung;Hoch;Tief;Schluss;Volumen",  // the umlaut in the PC's code page
        "      2  03/16/1992      12.1      11.2      11.8        7001", "1 day after it will be posted (03/16/1992).",
        "(the close \"gesch\x84tzt\" is no number)"}},
      {"a German export in Latin-1",
       "Datum;Er\xF6" "ffnung;H\xF6" "chst;Tief;Schlu\xDF;Volumen\r\n16.03.1992;11,50;12,10;11,20;11,80;7.001\r\n",
       {"Columns: Date 1, Open 2 (not used), High 3, Low 4, Close 5, Volume 6",
        "      1  Datum;Er\x94" "ffnung;H\x94" "chst;Tief;Schlu\xE1;Volumen",
        "      2  03/16/1992      12.1      11.2      11.8        7001", "1 day after it will be posted (03/16/1992)."}},
      // A name column beside the prices, and a refused close whose text holds
      // an accent and a C1 control byte (0x9B, which a terminal would take
      // for the start of a command).
      {"a French export in Latin-1",
       "Date;Libell\xE9;Ouverture;Plus haut;Plus bas;Cl\xF4ture;Volume\r\n"
       "16/03/1992;Soci\xE9t\xE9 G\xE9n\xE9rale;11,50;12,10;11,20;11,80;7001\r\n"
       "17/03/1992;Soci\xE9t\xE9 G\xE9n\xE9rale;11,80;12,30;11,50;n\xE9" "ant\x9B;6500\r\n",
       {"      1  Date;Libell\x82;Ouverture;Plus haut;Plus bas;Cl\x93ture;Volume",
        "      2  16/03/1992;Soci\x82t\x82 G\x82n\x82rale;11,50;12,10;11,20;11,80;7001",
        "      3  17/03/1992;Soci\x82t\x82 G\x82n\x82rale;11,80;12,30;11,50;n\x82" "ant?;6500",
        "(the close \"n\x82" "ant?\" is no number)"}},
  };
  for (const Case& c : cases) {
    QuotefeedFixture f;
    f.dir.Write("depot.csv", c.file);
    f.ToPreview();
    ASSERT_TRUE(f.RunsDry([&] { RunQuotefeed(f.app); })) << c.what;
    for (const std::string& text : c.shown) EXPECT_TRUE(f.Shows(text)) << c.what << ": " << text << "\n" << f.Dump();
  }
}

// Days the stock files cannot keep are refused by line (the reader refuses
// the years outside 1969-2068), the bound of the days being the tracker's
// trading date on the screen and today in the command form; the rest of the
// file is imported.
TEST(Quotefeed, DaysAfterTheTradingDateOrOutsideTheStoredYearsAreRefusedByLine) {
  const std::string file = QuotefeedFixture::ThreeDays() +
                           "2099-01-04,1,12.4,11.9,12.3,1,12000\n"
                           "2150-01-05,1,12.4,11.9,12.3,1,12000\n";
  QuotefeedFixture f;
  f.app.handover.tradingDate = "03/17/92";
  f.dir.Write("prices.csv", file);
  f.ToPreview();
  ASSERT_TRUE(f.RunsDry([&] { RunQuotefeed(f.app); }));
  for (const char* text : {"2 days after it will be posted (03/16/1992 to 03/17/1992).",
                           "4 lines cannot be read: line 5 (the day 03/18/1992 is after the trading date",
                           "03/17/1992), line 6 (the close \"null\" is no number), 2 lines (the date"})
    EXPECT_TRUE(f.Shows(text)) << text << "\n" << f.Dump();

  QuotefeedFixture g;
  g.app.handover.tradingDate = "03/17/92";
  g.dir.Write("prices.csv", file);
  g.ToPreview().Key('a').Key(keys::Enter).Key(keys::Esc);
  EXPECT_EQ(RunOutsideProgram(g.app, RunQuotefeed), OutsideExit::HandedBack);
  EXPECT_EQ(g.Window(1)[99].date, "03/17/92");

  QuotefeedFixture h;
  h.dir.Write("stock/prices.csv", file);
  for (const char* name : {"stock.hdr", "stock.dat", "stock.idx"}) h.dir.Write(std::string("stock/") + name, h.dir.Read(name));
  std::ostringstream out, err;
  ASSERT_EQ(RunQuotefeedCommand({".", "ACME", "stock/prices.csv"}, out, err, CalendarDate{1992, 3, 17}), 0) << err.str();
  EXPECT_EQ(out.str(),
            "quotefeed: ACME: 2 days posted (03/16/1992 to 03/17/1992), 1 day skipped (on or before 03/15/1992), 4 "
            "lines refused; 4 lines cannot be read: line 5 (the day 03/18/1992 is after the trading date 03/17/1992), "
            "line 6 (the close \"null\" is no number), 2 lines (the date 2099-01-04 is outside 1969 to 2068, the years "
            "the stock files keep; first at line 7)\n");
}

TEST(Quotefeed, TheCurrentButtonOfThePreviewStandsOutOnEveryDisplay) {
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (int current : {1, 3}) {
      QuotefeedFixture f;
      f.face.display.depth = depth;
      f.dir.Write("prices.csv", QuotefeedFixture::ThreeDays());
      f.ToPreview();
      // Accept is current when the preview opens. Two Tabs pass over Cancel and reach Retry,
      // button 3 when counted from 1.
      if (current == 3) f.input().Key(keys::Tab).Key(keys::Tab);
      ASSERT_TRUE(f.RunsDry([&] { RunQuotefeed(f.app); }));
      EXPECT_TRUE(testsupport::CurrentCaptionStandsOut(f, "Accept  Cancel  Retry", {"Accept", "Cancel", "Retry"},
                                                       current))
          << static_cast<int>(depth);
    }
}

TEST(Quotefeed, TheHistoryOfAStockHoldingOnlyItsAddedDayComesFromTheFile) {
  QuotefeedFixture f;
  // Two days lie before 03/15/92, the day ACME was added, and one after it. Earlier days are taken
  // only because ACME holds nothing but its added day; with a longer history they would be
  // skipped.
  f.dir.Write("prices.csv",
              "Date,High,Low,Close,Volume\n1992-03-12,11.9,10.9,11.2,300\n1992-03-13,12.1,11,11.4,400\n"
              "1992-03-16,12.1,11.2,11.8,500\n");
  f.ToPreview().Key('a').Key(keys::Enter).Key(keys::Esc);
  EXPECT_EQ(RunOutsideProgram(f.app, RunQuotefeed), OutsideExit::HandedBack);
  EXPECT_EQ(f.input().Remaining(), 0u);
  const PriceWindow window = f.Window(1);
  // The expected dates of slots 95 to 99. Two earlier days, the added day and one later day fill
  // slots 96 to 99, so slot 95 is the last filler day and has a blank date.
  const char* dates[] = {"        ", "03/12/92", "03/13/92", "03/15/92", "03/16/92"};
  for (int d = 95; d < 100; ++d) EXPECT_EQ(window[static_cast<size_t>(d)].date, dates[d - 95]) << d;
  // Filler days carry the close of the first real day. That is now 11.2 from 03/12/92, no longer
  // the 11.5 of the day ACME was added.
  EXPECT_EQ(window[0].close, 11.2f) << "the filler days are those of an adding on 03/12/92";
  EXPECT_EQ(window[98].volume, 5000.0f) << "the day typed when ACME was added stays as it was";

  QuotefeedFixture g;
  // With a single earlier day the preview has to say "the 1 day", and the same date serves as the
  // history and as the day of adding.
  g.dir.Write("prices.csv", "Date,High,Low,Close,Volume\n1992-03-12,11.9,10.9,11.2,300\n");
  g.ToPreview();
  ASSERT_TRUE(g.RunsDry([&] { RunQuotefeed(g.app); }));
  for (const char* text : {"ACME holds only the day it was added: it takes the 1 day before it",
                           "(03/12/1992) as its history, as if it had been added on 03/12/1992.",
                           "Accept  Cancel  Retry"})
    EXPECT_TRUE(g.Shows(text)) << text << "\n" << g.Dump();
}

TEST(Quotefeed, NothingIsWrittenWhenTheUserLeavesOrSaysNo) {
  // The first day stays near the stored prices; the second lifts the high from 12.1 to 13.5, about
  // 12%, and so raises the 5% question.
  const std::string jumpy = "Date,High,Low,Close,Volume\n1992-03-16,12.1,11.2,11.8,1\n1992-03-17,13.5,12,13,1\n";
  struct Case {
    const char* name;
    std::string file;
    // The keys of the whole visit, from the choice of the stock to the last Esc. How many Escs are
    // needed depends on the screen to which the refusal leads back.
    std::vector<int> keys;
  } cases[] = {
      {"Esc in the file list", QuotefeedFixture::ThreeDays(), {keys::Enter, 'a', keys::Esc, keys::Esc}},
      {"Cancel in the preview", QuotefeedFixture::ThreeDays(), {keys::Enter, 'a', keys::Enter, 'c', keys::Esc}},
      {"Retry in the preview", QuotefeedFixture::ThreeDays(),
       {keys::Enter, 'a', keys::Enter, 'r', keys::Esc, keys::Esc}},
      {"Cancel at a 5% change", jumpy, {keys::Enter, 'a', keys::Enter, 'a', 'c', keys::Esc, keys::Esc}},
      {"Cancel about the dates", "Date,Close\n03/04/1992,11\n", {keys::Enter, 'a', keys::Enter, 'c', keys::Esc, keys::Esc}},
  };
  for (const Case& c : cases) {
    QuotefeedFixture f;
    f.dir.Write("prices.csv", c.file);
    const std::string before = f.Files();
    for (int k : c.keys) f.input().Key(k);
    // The program must end by itself here, unlike the runs that stop for want of keys. A key left
    // over would mean that it ended before reaching the question the case is about.
    RunQuotefeed(f.app);
    EXPECT_EQ(f.input().Remaining(), 0u) << c.name;
    EXPECT_EQ(f.Files(), before) << c.name;
  }
}

TEST(Quotefeed, TheQuestionsOfAnImport) {
  {  // a 5% change: Whole File posts every day
    QuotefeedFixture f;
    f.dir.Write("prices.csv", "Date,High,Low,Close,Volume\n1992-03-16,12.1,11.2,11.8,1\n1992-03-17,13.5,12,13,1\n"
                              "1992-03-18,15,13.5,14.5,1\n");
    f.ToPreview().Key('a');
    ASSERT_TRUE(f.RunsDry([&] { RunQuotefeed(f.app); }));
    EXPECT_TRUE(f.Shows("Change 1 of 2: line 3, 03/17/1992")) << f.Dump();
    EXPECT_TRUE(f.Shows("Previous High 12.1, Current Entry 13.5")) << f.Dump();
    QuotefeedFixture g;
    g.dir.Write("prices.csv", f.dir.Read("prices.csv"));
    // One 'w' answers both changes; a second question would take the Enter meant for what follows
    // the import.
    g.ToPreview().Key('a').Key('w').Key(keys::Enter).Key(keys::Esc);
    RunQuotefeed(g.app);
    EXPECT_EQ(g.input().Remaining(), 0u);
    EXPECT_EQ(g.Window(1)[99].close, 14.5f);
  }
  {  // dates that read both ways: Day First
    QuotefeedFixture f;
    // Both numbers of each date are 12 or less, so neither line settles which is the month. ACME
    // would also need a High column, but the question about the dates comes before that is
    // checked.
    f.dir.Write("prices.csv", "Date,Close\n03/04/1992,5.1\n04/04/1992,5.2\n");
    f.input().Key(keys::Enter).Key('a').Key(keys::Enter);
    ASSERT_TRUE(f.RunsDry([&] { RunQuotefeed(f.app); }));
    EXPECT_TRUE(f.Shows("The dates of the file can be read two ways")) << f.Dump();
    QuotefeedFixture g;
    g.dir.Write("prices.csv", "Date,Close\n03/04/1992,5.1\n04/04/1992,5.2\n");
    g.input().Key(keys::Down).Key(keys::Enter).Key('a').Key(keys::Enter).Key('d');  // BETA, close only
    g.input().Key('a').Key(keys::Enter).Key(keys::Esc);
    RunQuotefeed(g.app);
    EXPECT_EQ(g.input().Remaining(), 0u);
    // Each stock's window takes 100 records, so ACME's begins at record 1 and BETA's at 101.
    const PriceWindow beta = g.Window(101);
    // This slot tells the two readings apart. Read month first, the line would be March 4, before
    // the added day, and slot 98 would hold 03/15/92; 04/04 is the same day either way.
    EXPECT_EQ(beta[98].date, "04/03/92");
    EXPECT_EQ(beta[99].date, "04/04/92");
    // The file has no High column; for a stock entered by close only the high is filled from the
    // close.
    EXPECT_EQ(beta[99].high, 5.2f);
  }
  {  // prices far from the stored ones on the days both hold
    QuotefeedFixture f;
    // The line for the stored day has twice the stored close, 23 against 11.5, while 03/16 fits
    // the stored prices. Only the comparison on the shared day can raise a question here.
    f.dir.Write("prices.csv", "Date,High,Low,Close,Volume\n1992-03-15,24,20,23,1\n1992-03-16,12.1,11.2,11.8,1\n");
    f.ToPreview().Key('a');
    ASSERT_TRUE(f.RunsDry([&] { RunQuotefeed(f.app); }));
    EXPECT_TRUE(f.Shows("ANOTHER STOCK'S PRICES?")) << f.Dump();
    EXPECT_TRUE(f.Shows("03/15/1992: the file's close 23, the stored 11.5.")) << f.Dump();
    EXPECT_TRUE(f.Shows("On the one day that the file and ACME both hold,")) << f.Dump();
  }
}

TEST(Quotefeed, FilesThatAreNoPriceFilesAreRefusedWithAClearMessage) {
  // The dates run 17, 16, 18 on purpose: with the first two alone the file would simply be one
  // with its newest day first, which is accepted.
  struct Case {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"garbage", "\x7f\x45LF\x02\x01 binary stuff\n\x01\x02\x03\n", "names no columns"},
      {"a date going backwards", "Date,High,Low,Close\n1992-03-17,12,11,11.5\n1992-03-16,12,11,11.5\n"
                                 "1992-03-18,12,11,11.5\n", "not in order"},
      {"a close of 0", "Date,High,Low,Close\n1992-03-16,12,0,0\n", "A CLOSE OF 0 OR LESS"},
  };
  for (const Case& c : cases) {
    QuotefeedFixture f;
    f.dir.Write("prices.csv", c.file);
    const std::string before = f.Files();
    // The third key picks the file, and the refusal then stands where the preview would have been.
    f.ToPreview();
    ASSERT_TRUE(f.RunsDry([&] { RunQuotefeed(f.app); })) << c.name;
    EXPECT_TRUE(f.Shows(c.message)) << c.name << "\n" << f.Dump();
    EXPECT_EQ(f.Files(), before) << c.name;
  }
  QuotefeedFixture none;
  // With no file to offer, accepting the stock leads to the message instead of a list, so no key
  // is given for choosing one.
  none.input().Key(keys::Enter).Key('a');
  ASSERT_TRUE(none.RunsDry([&] { RunQuotefeed(none.app); }));
  EXPECT_TRUE(none.Shows("There is no price file (*.csv, *.txt or *.prn) in the stock folder")) << none.Dump();
}

TEST(QuotefeedCommand, ImportsWithoutATerminalAndSaysWhyWhenItDoesNot) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string file;
    int status;
    const char* said;  // on the output when 0, on the error output otherwise
  } cases[] = {
      {"imports", {".", "ACME", "p.csv"}, QuotefeedFixture::ThreeDays(), 0,
       "quotefeed: ACME: 3 days posted (03/16/1992 to 03/18/1992), 1 day skipped (on or before 03/15/1992), 1 line "
       "refused; 1 line cannot be read: line 6 (the close \"null\" is no number)\n"},
      {"a name in another case", {".", "acme", "p.csv"}, QuotefeedFixture::ThreeDays(), 0, "3 days posted"},
      {"nothing new", {".", "ACME", "p.csv"}, "Date,High,Low,Close\n1992-03-15,12,10,11.5\n", 0,
       "0 days posted, 1 day skipped (on or before 03/15/1992), 0 lines refused\n"},
      {"the history of a stock added on 03/15/92", {".", "ACME", "p.csv"}, "Date,High,Low,Close\n1992-03-13,12,10,11.5\n",
       0, "1 day posted (03/13/1992; before 03/15/1992, the day the stock was added), 0 days "
          "skipped (on 03/15/1992), 0 lines refused\n"},
      {"no such stock", {".", "ZETA", "p.csv"}, QuotefeedFixture::ThreeDays(), 1, "there is no stock named \"ZETA\""},
      {"no such file", {".", "ACME", "missing.csv"}, "", 1, "missing.csv cannot be opened"},
      {"no stock folder", {"nowhere", "ACME", "p.csv"}, QuotefeedFixture::ThreeDays(), 1, "DATADIR must hold stock/"},
      {"ambiguous dates", {".", "BETA", "p.csv"}, "Date,Close\n03/04/1992,5.1\n", 1, "--dates=mdy or --dates=dmy"},
      {"told the dates", {".", "BETA", "p.csv", "--dates=dmy"}, "Date,Close\n03/04/1992,5.1\n", 0, "1 day posted (04/03/1992"},
      {"a 5% change", {".", "BETA", "p.csv"}, "Date,Close\n1992-03-16,5.5\n", 1, "1 day changes by more than 5%"},
      {"a 5% change, --yes", {".", "BETA", "p.csv", "--yes"}, "Date,Close\n1992-03-16,5.5\n", 0, "1 day posted"},
      {"another stock's prices", {".", "ACME", "p.csv"}, "Date,High,Low,Close\n1992-03-15,30,20,25\n", 1,
       "is it the file of another stock, or of prices split since"},
      {"a German broker's export", {".", "BETA", "p.csv"}, "Datum;Er\xC3\xB6" "ffnung;Hoch;Tief;Schluss;Volumen\n"
       "16.03.1992;5,10;5,20;5,00;5,12;1.000\n", 0, "1 day posted (03/16/1992)"},
      {"a fault on every line, said once", {".", "BETA", "p.csv"},
       "Date,Close\n\"Mar 16, 1992\",5.12\nMar 32 1992,5\nMar 33 1992,5\nMar 34 1992,5\n", 0,
       "3 lines cannot be read: 3 lines (\"Mar 32 1992\" is no date of the form DD-Mon-YYYY; first at line 3)\n"},
      {"too few arguments", {".", "ACME"}, "", 2, "quotefeed DATADIR STOCKNAME FILE"},
      {"an unknown option", {".", "ACME", "p.csv", "--force"}, "", 2, "unknown option --force"},
  };
  for (const Case& c : cases) {
    QuotefeedFixture f;
    for (const char* name : {"stock.hdr", "stock.dat", "stock.idx"}) f.dir.Write(std::string("stock/") + name, f.dir.Read(name));
    if (!c.file.empty()) f.dir.Write("p.csv", c.file);
    const std::string before = f.dir.Read("stock/stock.dat") + f.dir.Read("stock/stock.hdr");
    std::ostringstream out, err;
    EXPECT_EQ(RunQuotefeedCommand(c.args, out, err, kToday), c.status) << c.name << ": " << err.str();
    const std::string said = c.status == 0 ? out.str() : err.str();
    EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    if (c.status != 0) {
      EXPECT_EQ(out.str(), "") << c.name;
      EXPECT_EQ(f.dir.Read("stock/stock.dat") + f.dir.Read("stock/stock.hdr"), before) << c.name;
    } else {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": one summary line";
    }
  }
}

TEST(QuotefeedCommand, AskedForHelpItPrintsTheUsageAndTouchesNothing) {
  for (const char* asked : {"--help", "-h"}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunQuotefeedCommand({asked}, out, err, kToday), 0) << asked;
    EXPECT_EQ(out.str().rfind("usage: quotefeed [--data DIR]", 0), 0u) << asked << ": " << out.str();
    EXPECT_NE(out.str().find("\n       quotefeed DATADIR STOCKNAME FILE"), std::string::npos) << asked << ": " << out.str();
    EXPECT_EQ(err.str(), "") << asked;
  }
}

TEST(QuotefeedCommand, AStockFolderInUseByAnotherProgramIsLeftAlone) {
  QuotefeedFixture f;
  for (const char* name : {"stock.hdr", "stock.dat", "stock.idx"}) f.dir.Write(std::string("stock/") + name, f.dir.Read(name));
  f.dir.Write("p.csv", QuotefeedFixture::ThreeDays());
  const std::string before = f.dir.Read("stock/stock.dat");
  dos::FolderLock tracker;
  std::string why;
  ASSERT_EQ(tracker.Acquire("stock", "tickex", dos::LockMode::Exclusive, why), dos::LockOutcome::Held) << why;
  std::ostringstream out, err;
  EXPECT_EQ(RunQuotefeedCommand({".", "ACME", "p.csv"}, out, err, kToday), 1);
  EXPECT_NE(err.str().find("nothing imported: the data folder"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("is in use by tickex (process"), std::string::npos) << err.str();
  EXPECT_EQ(f.dir.Read("stock/stock.dat"), before);
  tracker.Release();
  std::ostringstream out2, err2;
  EXPECT_EQ(RunQuotefeedCommand({".", "ACME", "p.csv"}, out2, err2, kToday), 0) << err2.str();
}

// An interrupted change undone, or a journal set aside, at the start of the
// command form is said on standard error in one line naming the change and
// the files; the import goes on and its status is its own.
TEST(QuotefeedCommand, ARecoveryAtTheStartIsSaidInOneLineNamingTheFiles) {
  struct Case {
    const char* what;
    std::function<void(QuotefeedFixture&)> leave;
    std::string line;
  } cases[] = {
      {"undone", [](QuotefeedFixture&) { DieDuringPosting(40); },
       "quotefeed: ./stock: the posting of 03/16/92 to ACME was interrupted and has been undone (stock.hdr, "
       "stock.dat, stock.idx put back)\n"},
      {"set aside", [](QuotefeedFixture& f) { f.dir.Write("stock/stock.jnl", "damaged"); },
       "quotefeed: ./stock: the undo journal stock.jnl was not played back"},
      {"change journal", [](QuotefeedFixture& f) { f.dir.Write(std::string("stock/") + dos::FileChangeJournalName, "x"); },
       "quotefeed: ./stock: A damaged change journal was set aside as .file-change.jnl.bad; nothing was changed.\n"},
  };
  for (const Case& c : cases) {
    QuotefeedFixture f;
    f.app.db.Close();
    c.leave(f);  // in the working folder; then moved where the command looks
    for (const char* name : {"stock.hdr", "stock.dat", "stock.idx", "stock.jnl"})
      if (f.dir.Exists(name)) std::filesystem::rename(name, std::string("stock/") + name);
    f.dir.Write("p.csv", QuotefeedFixture::ThreeDays());
    std::ostringstream out, err;
    EXPECT_EQ(RunQuotefeedCommand({".", "ACME", "p.csv"}, out, err, kToday), 0) << c.what << ": " << err.str();
    const std::string said = err.str();
    EXPECT_EQ(said.rfind(c.line, 0), 0u) << c.what << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": one line: " << said;
    EXPECT_NE(out.str().find("3 days posted"), std::string::npos) << c.what << ": " << out.str();
  }
}

// Names from the arguments and the files reach the terminal with their
// control characters shown as '?': a stock or file name cannot clear the
// screen or set the window title.
TEST(QuotefeedCommand, ControlCharactersInNamesReachTheTerminalAsQuestionMarks) {
  QuotefeedFixture f;
  for (const char* name : {"stock.hdr", "stock.dat", "stock.idx"}) f.dir.Write(std::string("stock/") + name, f.dir.Read(name));
  f.dir.Write("p.csv", QuotefeedFixture::ThreeDays());
  struct Case {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{".", "DEMO\x1b[2JBANK", "p.csv"}, "there is no stock named \"DEMO?[2JBANK\""},
      {{".", "ACME", "\x1b]0;owned\x07.csv"}, "?]0;owned?.csv"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunQuotefeedCommand(c.args, out, err, kToday), 1);
    const std::string said = err.str();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(said.find_first_of("\x1b\x07"), std::string::npos) << said;
  }
}

TEST(QuotefeedCommand, AFifoAHugeFileAndAFolderAreRefusedWithoutWaiting) {
  testsupport::TempDir dir;
  ASSERT_EQ(::mkfifo("pipe.csv", 0600), 0);
  std::string text, error;
  EXPECT_FALSE(ReadPriceFileText("pipe.csv", text, error));
  EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
  {
    std::ofstream big("big.csv");
  }
  ASSERT_EQ(::truncate("big.csv", 2LL * 1024 * 1024 * 1024), 0);  // 2 GB, sparse
  EXPECT_FALSE(ReadPriceFileText("big.csv", text, error));
  EXPECT_NE(error.find("holds 2.0 GB"), std::string::npos) << error;
  std::filesystem::create_directory("folder.csv");
  EXPECT_FALSE(ReadPriceFileText("folder.csv", text, error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
  dir.Write("small.csv", "Date,Close\n");
  EXPECT_TRUE(ReadPriceFileText("small.csv", text, error)) << error;
  EXPECT_EQ(text, "Date,Close\n");
  // Opened to be read in chunks, each is refused in the same words.
  for (const char* path : {"pipe.csv", "big.csv", "folder.csv", "missing.csv"}) {
    std::string whole, chunked;
    EXPECT_FALSE(ReadPriceFileText(path, text, whole));
    dos::FileTextSource source;
    EXPECT_FALSE(OpenPriceFile(path, source, chunked));
    EXPECT_EQ(chunked, whole);
  }
}

// A price file read a chunk at a time, in two passes, gives what its text
// gives: a file of many chunks with a byte order mark, CR LF line ends,
// decimal commas, quoted volumes and refused lines; and one that changes
// between the passes is no file to take days from.
TEST(QuotefeedCommand, APriceFileOfManyChunksReadsAsItsText) {
  testsupport::TempDir dir;
  std::string text = "\xEF\xBB\xBF" "Datum;Hoch;Tief;Schluss;Volumen\r\n";
  for (int i = 0; i < 2000; ++i) {
    const int day = 1 + i % 28, month = 1 + (i / 28) % 12, year = 1990 + i / 336;
    char row[96];
    std::snprintf(row, sizeof row, "%02d.%02d.%04d;%d,%02d;%d,%02d;%s;\"%d.%03d\"\r\n", day, month, year, 11 + i % 5,
                  i % 100, 10 + i % 5, i % 100, i % 101 == 0 ? "n/a" : "10,5", 1 + i % 9, i % 1000);
    text += row;
  }
  ASSERT_GT(text.size(), 4 * text::CsvChunkBytes);
  dir.Write("prices.csv", text);
  PriceFile whole, chunked;
  std::string error;
  ASSERT_TRUE(ReadPriceFile(text, 2026, DateForm::Unknown, whole, error)) << error;
  dos::FileTextSource source;
  ASSERT_TRUE(OpenPriceFile("prices.csv", source, error)) << error;
  ASSERT_TRUE(ReadPriceFile(source, 2026, DateForm::Unknown, chunked, error)) << error;
  EXPECT_EQ(PriceFileReadFault("prices.csv", source), "");
  EXPECT_EQ(chunked.separator, ';');
  EXPECT_EQ(chunked.decimalMark, ',');
  EXPECT_EQ(chunked.dateForm, DateForm::DayMonthDots);
  EXPECT_EQ(chunked.firstLines, whole.firstLines);
  ASSERT_EQ(chunked.rows.size(), whole.rows.size());
  EXPECT_EQ(chunked.rows.size(), 1980u) << "20 lines of \"n/a\" refused";
  for (std::size_t r = 0; r < whole.rows.size(); ++r) {
    EXPECT_EQ(chunked.rows[r].line, whole.rows[r].line);
    EXPECT_EQ(chunked.rows[r].date, whole.rows[r].date);
    EXPECT_EQ(chunked.rows[r].close, whole.rows[r].close);
    EXPECT_EQ(chunked.rows[r].high, whole.rows[r].high);
    EXPECT_EQ(chunked.rows[r].volume, whole.rows[r].volume);
  }
  EXPECT_EQ(RefusedSummary(chunked.refused), RefusedSummary(whole.refused));

  // Changed between the passes: the second pass's fault, whatever it read.
  dos::FileTextSource changing;
  ASSERT_TRUE(OpenPriceFile("prices.csv", changing, error)) << error;
  PriceFile first;
  ASSERT_TRUE(ReadPriceFile(changing, 2026, DateForm::Unknown, first, error)) << error;
  dir.Write("prices.csv", "Date,Close\n2024-01-05,10\n");
  ReadPriceFile(changing, 2026, DateForm::Unknown, first, error);
  EXPECT_EQ(PriceFileReadFault("prices.csv", changing), "prices.csv changed while it was read; nothing of it is taken");
}

}  // namespace
}  // namespace stock::fixtures

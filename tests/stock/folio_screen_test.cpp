// The portfolio manager run through scripted keys: the screen it shows, what
// each command writes to folio.dat, the preconditions and the trip back to
// the tracker.
#include <gtest/gtest.h>

#include <string>

#include "stock/common/portfolio.h"
#include "stock/folio/folio_app.h"
#include "tests/support/button_looks.h"
#include "tests/stock/stock_fixture.h"
#include "tests/support/golden_screen.h"

namespace stock {
namespace {

namespace keys = kit::keys;

FixedAmount Amount(const char* text) {
  FixedAmount a;
  EXPECT_TRUE(FixedAmount::FromText(text, a)) << text;
  return a;
}

// The block the tracker hands over: two listed stocks and a trading date.
StockHandover TrackerBlock() {
  StockHandover h;
  // Stocks are counted from 1: slots 1 and 2 are filled and slot 0 is not used.
  h.count = 2;
  h.names[1] = "ACME";
  h.lastCloses[1] = Amount("27.125");
  h.names[2] = "ZED";
  h.lastCloses[2] = Amount("3.5");
  h.tradingDate = "07/04/93";
  h.palette[0] = 5;
  return h;
}

// The fields are name, date, shares, commission, gross price, last close and dividends. The form
// asks for the price before the commission, so typed values change places in the file.
const char* const kMid = "\"MID\",\"02/01/92\",10,7,100,12,5\r\n";
// BBB sorts before MID, so a file with kTop and then kMid is in name order and MID is on the
// second row.
const char* const kTop = "\"BBB\",\"03/03/93\",2,1,50,30,0\r\n";

struct FolioFixture {
  testsupport::StockFixture f;
  // Must stay below f: members are built in the order they are declared, and app takes f.services.
  FolioApp app{f.services, TrackerBlock()};

  // Replaces the whole file. The text starts with the count of holdings on a line of its own; a
  // test that does not call this starts with an empty portfolio.
  void Portfolio(const std::string& text) { f.dir.Write(PortfolioFileName, text); }
  std::string File() const { return f.dir.Read(PortfolioFileName); }
  kit::ScriptedInput& input() { return f.input(); }
  // Runs until Quit; the script must end with the quit.
  void RunToQuit() {
    // A failed ASSERT leaves only this function, and the test that called it goes on with its own
    // checks.
    ASSERT_EQ(RunFolio(app), FolioExit::StartedTracker);
    ASSERT_FALSE(f.dos.starts.empty());
  }
  // Runs until the script is spent and leaves the screen as it was then.
  void RunUntilDry() {
    // RunFolio does not return here: asking for a key after the last one throws, and the screen
    // stays as drawn. A run that quits instead fails this check.
    EXPECT_THROW(RunFolio(app), kit::ScriptExhausted);
  }
  // A table row on the screen (rows from 1).
  std::string Row(int n) const { return f.TextAt(5, 2 + n, 71); }
};

TEST(FolioScreen, ShowsTheTableTotalsHintAndMenu) {
  FolioFixture t;
  t.Portfolio(std::string("1\r\n") + kMid);
  t.RunUntilDry();
  EXPECT_NE(t.f.TextAt(1, 1, 80).find(" STOCK PORTFOLIO "), std::string::npos) << t.f.Dump();
  EXPECT_NE(t.f.TextAt(55, 19, 24).find(" TOTAL GAINS/LOSS "), std::string::npos);
  EXPECT_EQ(t.f.TextAt(5, 2, 71), "STOCK      DATE PUR. SHARES  BKR COM.   PRICE    DIV.   LAST  % INC/DEC");
  // 10 shares at 12 are 120, plus 5 in dividends makes 125 against a gross price of 100, so the
  // gain is 25 percent. The commission of 7 is shown but not counted.
  EXPECT_EQ(t.Row(1), "MID         02/01/92      10     7.00   100.00    5.00   12.00    25.00");
  EXPECT_EQ(t.f.AttrAt(5, 3), 23);   // the bar on the first row
  EXPECT_EQ(t.Row(2), std::string(71, ' '));
  // The empty second row has the plain attribute, so the bar covers the first row only.
  EXPECT_EQ(t.f.AttrAt(5, 4), 60);
  EXPECT_EQ(t.f.TextAt(5, 19, 50), "USE ARROW KEY, MOUSE, OR FIRST LETTER TO SELECT.  ");
  EXPECT_EQ(t.f.TextAt(57, 21, 16), "$25.00    25.00%");
  EXPECT_EQ(t.f.AttrAt(57, 21), 63);
  // The menu captions, framed by 0xFF.
  EXPECT_EQ(t.f.TextAt(3, 20, 49), "\xFF" "Add" "\xFF" "   \xFF" "Calc" "\xFF" "   \xFF" "Del" "\xFF" "   \xFF"
                                   "+Div" "\xFF" "   \xFF" "Edit" "\xFF" "   \xFF" "Quit" "\xFF");
}

TEST(FolioScreen, WholeScreenMatchesItsGoldenDump) {
  FolioFixture t;
  t.Portfolio(std::string("2\r\n") + kMid + "\"ACME\",\"1/1/93\",1,0,100,87.655,0\r\n");
  t.RunUntilDry();
  EXPECT_TRUE(testsupport::MatchesGolden(t.f.face.kit.Screen(), "folio_screen"));
}

TEST(FolioScreen, ALossShowsInRed) {
  FolioFixture t;
  t.Portfolio("1\r\n\"ACME\",\"1/1/93\",1,0,100,87.655,0\r\n");
  t.RunUntilDry();
  // One share at 87.655 against 100 is a loss of 12.345, shown as 12.35, with the minus sign in
  // front of the dollar sign.
  EXPECT_EQ(t.f.TextAt(57, 21, 17), "-$12.35   -12.35%");
  // A gain has attribute 63 in the same place.
  EXPECT_EQ(t.f.AttrAt(57, 21), 52);
}

TEST(FolioScreen, EmptyPortfolioShowsOneBlankRowAndNoTotals) {
  FolioFixture t;
  t.RunUntilDry();
  EXPECT_EQ(t.Row(1), std::string(71, ' '));
  // The bar stays on the first row even when there is no holding under it.
  EXPECT_EQ(t.f.AttrAt(5, 3), 23);
  // Without a holding the totals are left blank, not shown as zero.
  EXPECT_EQ(t.f.TextAt(57, 21, 16), std::string(16, ' '));
}

TEST(FolioScreen, ListModeHintAndEscBackToTheMenu) {
  FolioFixture t;
  t.Portfolio(std::string("1\r\n") + kMid);
  t.input().Key('e');
  t.RunUntilDry();
  EXPECT_EQ(t.f.TextAt(5, 19, 50), "USE ARROW KEY OR MOUSE TO MOVE HIGHLITE BAR ABOVE.");

  FolioFixture back;
  back.Portfolio(std::string("1\r\n") + kMid);
  // In the list Esc only goes back to the menu, while Esc on the menu itself would leave the
  // program.
  back.input().Key('e').Key(keys::Esc);
  back.RunUntilDry();
  EXPECT_EQ(back.f.TextAt(5, 19, 50), "USE ARROW KEY, MOUSE, OR FIRST LETTER TO SELECT.  ");
}

TEST(FolioAdd, InsertsInNameOrderInTheNewHoldingForm) {
  FolioFixture t;
  t.Portfolio(std::string("1\r\n") + kMid);
  // ACME sorts before MID: it goes on top.
  t.input().Key('a').Key(keys::Enter);
  // The form asks for date, shares, gross price and commission, so 900 is the price and 20 the
  // commission, and the file has them as 20,900. The last close of 27.125 comes from the tracker's
  // block, and the dividends start at 0.
  t.input().Type("01/15/92").Key(keys::Enter).Type("40").Key(keys::Enter);
  t.input().Type("900").Key(keys::Enter).Type("20").Key(keys::Enter).Key('A');
  t.input().Key('q');
  t.RunToQuit();
  EXPECT_EQ(t.File(), std::string("2\r\n\"ACME\",\"01/15/92\",40,20,900,27.125,0\r\n") + kMid);
}

TEST(FolioAdd, TypedDigitsSurviveUntilTheFileIsRewritten) {
  FolioFixture t;
  t.Portfolio("0\r\n");
  // ZED (second in the list), a short date, many digits in every number.
  t.input().Key('A').Key(keys::Down).Key(keys::Enter);
  // Down leaves a field just as Enter does and keeps what was typed in it.
  t.input().Type("1/5/92").Key(keys::Down).Type("12345678").Key(keys::Down);
  t.input().Type("12.34567").Key(keys::Down).Type(".5").Key(keys::Enter);
  t.input().Key(keys::Enter);  // Accept is the current button
  t.input().Key('q');
  t.RunToQuit();
  // A new holding is written with its digits as typed: the date is not padded and .5 gets no
  // leading zero.
  EXPECT_EQ(t.File(), "1\r\n\"ZED\",\"1/5/92\",12345678,.5,12.34567,3.5,0\r\n");

  // Calc rewrites the whole file: single precision shares, four decimals.
  FolioFixture again;
  again.input().Key('c').Key('q');
  // Writing the file after queuing the keys is fine, as neither is read before the run.
  again.Portfolio(t.File());
  again.RunToQuit();
  // Seven significant digits remain of the shares, so 12345678 becomes 12345680, and 12.34567 is
  // rounded to 12.3457. The commission and the date come through unchanged.
  EXPECT_EQ(again.File(), "1\r\n\"ZED\",\"1/5/92\",12345680,.5,12.3457,3.5,0\r\n");
}

TEST(FolioAdd, AnIncompletePurchaseDateIsRefusedWithAWordAndTheFormComesBack) {
  FolioFixture t;
  t.Portfolio("0\r\n");
  t.input().Key('a').Key(keys::Enter);
  // The short date does not stop the typing at its own field; the message comes only after the
  // last field is done.
  t.input().Type("5/").Key(keys::Enter).Type("40").Key(keys::Enter);
  t.input().Type("900").Key(keys::Enter).Type("20").Key(keys::Enter);
  t.RunUntilDry();
  EXPECT_NE(t.f.Dump().find("The purchase date needs a month, a day and a year."), std::string::npos) << t.f.Dump();

  // After the box the form comes back with what was typed; the date is mended.
  FolioFixture u;
  u.Portfolio("0\r\n");
  u.input().Key('a').Key(keys::Enter);
  u.input().Type("5/").Key(keys::Enter).Type("40").Key(keys::Enter);
  u.input().Type("900").Key(keys::Enter).Type("20").Key(keys::Enter);
  u.input().Key(keys::Enter);                              // the box
  // Typing replaces the old 5/ instead of adding to it, and the three further Enters pass the
  // shares, the price and the commission as they were.
  u.input().Type("5/3/92").Key(keys::Enter).Key(keys::Enter).Key(keys::Enter).Key(keys::Enter);
  u.input().Key('A').Key('q');
  u.RunToQuit();
  EXPECT_EQ(u.File(), "1\r\n\"ACME\",\"5/3/92\",40,20,900,27.125,0\r\n");
}

TEST(FolioAdd, APurchaseDateWithAFourDigitYearIsTheDateMeant) {
  FolioFixture u;
  u.Portfolio("0\r\n");
  u.input().Key('a').Key(keys::Enter);
  u.input().Type("02/28/2027").Key(keys::Enter).Type("40").Key(keys::Enter);
  u.input().Type("900").Key(keys::Enter).Type("20").Key(keys::Enter);
  u.input().Key('A').Key('q');
  u.RunToQuit();
  // folio.dat keeps two-digit years, as its reader takes them.
  EXPECT_EQ(u.File(), "1\r\n\"ACME\",\"02/28/27\",40,20,900,27.125,0\r\n");

  // A year the files cannot hold is refused, saying why.
  FolioFixture t;
  t.Portfolio("0\r\n");
  t.input().Key('a').Key(keys::Enter);
  t.input().Type("02/28/2150").Key(keys::Enter).Type("40").Key(keys::Enter);
  t.input().Type("900").Key(keys::Enter).Type("20").Key(keys::Enter);
  t.RunUntilDry();
  // Cut to two digits, 2150 would read back as 2050, so the year is refused rather than shortened.
  EXPECT_NE(t.f.Dump().find("The files hold the years 1969 to 2068, not 2150."), std::string::npos) << t.f.Dump();
}

TEST(FolioAdd, EscAndCancelLeaveTheFileAlone) {
  for (int way = 0; way < 3; ++way) {
    FolioFixture t;
    t.Portfolio(std::string("1\r\n") + kMid);
    t.input().Key('a');
    if (way == 0) {
      t.input().Key(keys::Esc);  // out of the list of stocks
    } else if (way == 1) {
      // One Esc drops the whole form, even from its first field, and the q below is read by the
      // menu.
      t.input().Key(keys::Enter).Type("1").Key(keys::Esc);  // out of the fields
    } else {
      t.input().Key(keys::Enter).Type("1/5/92").Key(keys::Enter).Type("2").Key(keys::Enter).Type("3");
      // With the buttons up, c means Cancel; on the menu the same key would run Calc.
      t.input().Key(keys::Enter).Type("4").Key(keys::Enter).Key('c');  // Cancel
    }
    t.input().Key('q');
    t.RunToQuit();
    EXPECT_EQ(t.File(), std::string("1\r\n") + kMid) << "way " << way;
  }
}

TEST(FolioAdd, EmptyStockListOffersNothingToPick) {
  FolioFixture t;
  t.app.handover = StockHandover{};
  // Enter on the empty list picks nothing and leaves the list open, so Esc is needed before q
  // reaches the menu.
  t.input().Key('a').Key(keys::Enter).Key(keys::Esc).Key('q');
  t.RunToQuit();
  EXPECT_EQ(t.File(), "0\r\n");
}

TEST(FolioDel, LastAndOnlyHolding) {
  FolioFixture last;
  last.Portfolio(std::string("2\r\n") + kTop + kMid);
  // Enter on a row deletes the holding at once, with no question in between.
  last.input().Key('d').Key(keys::Down).Key(keys::Enter).Key('q');
  last.RunToQuit();
  EXPECT_EQ(last.File(), std::string("1\r\n") + kTop);

  FolioFixture only;
  only.Portfolio(std::string("1\r\n") + kMid);
  only.input().Key('D').Key(keys::Enter);
  only.RunUntilDry();
  // The last holding gone, the file stays and holds just its count line.
  EXPECT_EQ(only.File(), "0\r\n");
  EXPECT_EQ(only.Row(1), std::string(71, ' '));
  EXPECT_EQ(only.f.TextAt(5, 19, 10), "USE ARROW ");
  EXPECT_EQ(only.f.TextAt(5, 19, 50), "USE ARROW KEY, MOUSE, OR FIRST LETTER TO SELECT.  ");
}

TEST(FolioDividend, AddToTwiceAndReplace) {
  struct Case {
    const char* keysAfterAmount;  // how each entry is ended
    int times;
    const char* dividends;
  } cases[] = {{"A", 2, "8"}, {"R", 1, "1.5"}, {"C", 1, "5"}};
  // The holding starts with dividends of 5. Adding 1.5 twice gives 8, replacing gives 1.5, and
  // Cancel leaves 5.
  for (const Case& c : cases) {
    FolioFixture t;
    t.Portfolio(std::string("1\r\n") + kMid);
    for (int i = 0; i < c.times; ++i)
      t.input().Key('+').Key(keys::Enter).Type("1.5").Key(keys::Enter).Type(c.keysAfterAmount);
    t.input().Key('q');
    t.RunToQuit();
    EXPECT_EQ(t.File(), std::string("1\r\n\"MID\",\"02/01/92\",10,7,100,12,") + c.dividends + "\r\n")
        << c.keysAfterAmount;
  }
}

TEST(FolioDividend, ButtonsByArrowAndEnter) {
  FolioFixture t;
  t.Portfolio(std::string("1\r\n") + kMid);
  // The first button, Add To, is current at the start, so Right moves to Replace: the result is 2,
  // where adding would give 7.
  t.input().Key('+').Key(keys::Enter).Type("2").Key(keys::Enter).Key(keys::Right).Key(keys::Enter);
  t.input().Key('q');
  t.RunToQuit();
  EXPECT_EQ(t.File(), "1\r\n\"MID\",\"02/01/92\",10,7,100,12,2\r\n");
}

TEST(FolioDividend, TheCurrentButtonIsTheOneThatStandsOut) {
  const std::vector<testsupport::ShownButton> buttons = {
      {12, "\xFF" "Add To" "\xFF"}, {12, "\xFF" "Replace" "\xFF"}, {12, "\xFF" "Cancel" "\xFF"}};
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (int current : {1, 3}) {
      FolioFixture t;
      t.f.face.display.depth = depth;
      t.Portfolio(std::string("1\r\n") + kMid);
      t.input().Key('+').Key(keys::Enter).Type("2").Key(keys::Enter);
      // Left from the first button wraps round to the third.
      if (current == 3) t.input().Key(keys::Left);
      t.RunUntilDry();
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(t.f.face, buttons, current, 49)) << static_cast<int>(depth);
    }
}

TEST(FolioEdit, FieldsArePrefilledAndAcceptRewrites) {
  FolioFixture t;
  t.Portfolio(std::string("2\r\n") + kTop + "\"MID\",\"02/01/92\",10,7.25,100,12,.5\r\n");
  t.input().Key('e').Key(keys::Down).Key(keys::Enter);
  t.RunUntilDry();
  // STOCK EDIT's interior starts at column 2, line 5; fields at label + 1.
  EXPECT_EQ(t.f.TextAt(8, 10, 24), "DATE PURCHASED: 02/01/92");
  EXPECT_EQ(t.f.TextAt(6, 13, 26), "SHARES PURCHASED:       10");
  EXPECT_EQ(t.f.TextAt(6, 16, 27), "     GROSS PRICE:$      100");
  EXPECT_EQ(t.f.TextAt(4, 19, 29), "BROKER'S COMMISION:$     7.25");
  EXPECT_EQ(t.f.TextAt(9, 22, 19), "DIVIDEND:$       .5");

  FolioFixture edit;
  // The first run only looked at the form and stopped, so its file still holds the text it was
  // given.
  edit.Portfolio(t.File());
  edit.input().Key('e').Key(keys::Down).Key(keys::Enter);
  // Enter keeps the date, 20 replaces the shares, and Enter goes on to the price. Two Downs pass
  // the commission and reach the dividend, and Up returns to the commission, where 3 is typed. Two
  // Enters then lead past the dividend to the buttons.
  edit.input().Key(keys::Enter).Type("20").Key(keys::Enter).Key(keys::Down).Key(keys::Down);
  edit.input().Key(keys::Up).Type("3").Key(keys::Enter).Key(keys::Enter).Key('a').Key('q');
  edit.RunToQuit();
  EXPECT_EQ(edit.File(), std::string("2\r\n") + kTop + "\"MID\",\"02/01/92\",20,3,100,12,.5\r\n");
}

TEST(FolioEdit, AcceptingUntouchedLongValuesKeepsThem) {
  FolioFixture t;
  const std::string text = "1\r\n\"MID\",\"02/01/92\",123456789,7.25,123456.75,12,1234567.25\r\n";
  t.Portfolio(text);
  t.input().Key('e').Key(keys::Enter);
  // One Enter for each field of the form: date, shares, price, commission and dividend.
  for (int i = 0; i < 5; ++i) t.input().Key(keys::Enter);
  t.input().Key('a').Key('q');
  t.RunToQuit();
  // The shares come back in single precision, as every rewrite has them.
  EXPECT_EQ(t.File(), "1\r\n\"MID\",\"02/01/92\",123456800,7.25,123456.75,12,1234567.25\r\n");
}

TEST(FolioCalc, CopiesLastClosesOfListedStocks) {
  FolioFixture t;
  t.app.handover.names[2] = "ACME";  // a second ACME: the last one counts
  t.Portfolio("2\r\n\"ACME\",\"1/1/93\",1,0,10,1,0\r\n\"GONE\",\"1/1/93\",1,0,10,2,0\r\n");
  t.input().Key('C').Key('q');
  t.RunToQuit();
  // ACME takes 3.5 from slot 2, not 27.125 from slot 1. GONE is not among the listed stocks and
  // keeps its old close.
  EXPECT_EQ(t.File(), "2\r\n\"ACME\",\"1/1/93\",1,0,10,3.5,0\r\n\"GONE\",\"1/1/93\",1,0,10,2,0\r\n");
}

TEST(FolioCalc, AStockWithADoubleQuoteFindsItsHoldingAsTheFileKeepsIt) {
  // A stock named before double quotes were refused: folio.dat holds its
  // holding under an apostrophe, and Calc still updates it.
  FolioFixture t;
  t.app.handover.names[1] = "A\"B";
  t.Portfolio("1\r\n\"A'B\",\"1/1/93\",1,0,10,1,0\r\n");
  t.input().Key('C').Key('q');
  t.RunToQuit();
  // The close changes from 1 to 27.125 only if the stock's name is compared in the form the file
  // has it, with the apostrophe.
  EXPECT_EQ(t.File(), "1\r\n\"A'B\",\"1/1/93\",1,0,10,27.125,0\r\n");
}

TEST(FolioMenu, PreconditionsKeepKeysFromDoingAnything) {
  // None of C, D, + or E opens anything on an empty portfolio: the next key
  // is Quit on the menu bar.
  for (int key : {int{'c'}, int{'D'}, int{'+'}, int{'e'}, keys::Esc}) {
    FolioFixture t;
    t.input().Key(key).Key('q');
    t.RunToQuit();
    EXPECT_EQ(t.File(), "0\r\n");
    // Esc on the menu starts the tracker by itself and leaves the q unread, so one start is right
    // for that key too.
    EXPECT_EQ(t.f.dos.starts.size(), 1u);
  }
  // With 100 holdings A does nothing.
  FolioFixture full;
  std::string text = "100\r\n";
  // The count line must agree with the rows that follow, or the file would be taken as damaged and
  // A refused for that reason instead.
  for (int i = 0; i < 100; ++i) text += kMid;
  full.Portfolio(text);
  full.input().Key('a').Key('q');
  full.RunToQuit();
  EXPECT_EQ(full.File(), text);
}

TEST(FolioMenu, ArrowsMoveAlongTheBarAndEnterRuns) {
  FolioFixture t;
  t.Portfolio(std::string("1\r\n") + kMid);
  // Left from Add wraps to Quit.
  t.input().Key(keys::Left).Key(keys::Enter);
  t.RunToQuit();
  EXPECT_EQ(t.f.dos.starts[0].name, "tickex");
}

TEST(FolioMenu, MouseChoosesMenuItemsAndRows) {
  // Del by a click on its caption, then a click on the second row.
  FolioFixture del;
  del.Portfolio(std::string("2\r\n") + kTop + kMid);
  del.input().Click(21, 20).Click(10, 4).Click(47, 20);
  del.RunToQuit();
  EXPECT_EQ(del.File(), std::string("1\r\n") + kTop);
  // Clicks outside the bar and the rows do nothing.
  FolioFixture none;
  none.Portfolio(std::string("2\r\n") + kTop + kMid);
  // The second click does hit a row, but no command has opened the list, so it has no effect
  // either.
  none.input().Click(60, 10).Click(10, 4).Key('q');
  none.RunToQuit();
  EXPECT_EQ(none.File(), std::string("2\r\n") + kTop + kMid);
}

TEST(FolioQuit, HandsTheBlockBackToTheTracker) {
  FolioFixture t;
  t.input().Key('Q');
  t.RunToQuit();
  ASSERT_EQ(t.f.dos.starts.size(), 1u);
  EXPECT_EQ(t.f.dos.starts[0].name, "tickex");
  StockHandover back;
  ASSERT_TRUE(DeserializeHandover(t.f.dos.starts[0].block, back));
  EXPECT_EQ(back.tradingDate, "07/04/93");
  EXPECT_EQ(back.inDataDirectory, 1);
  StockHandover expected = TrackerBlock();
  // The one field the portfolio manager changes; everything else must come back as the tracker
  // sent it.
  expected.inDataDirectory = 1;
  EXPECT_EQ(back, expected);
}

TEST(FolioQuit, AMissingTrackerIsReportedAndTheMenuStays) {
  FolioFixture t;
  t.f.dos.startFails = true;
  // The first q fails and Enter answers its message; the second q fails as well, and the script
  // ends at that message. Hence two recorded starts and a run that goes dry.
  t.input().Key('q').Key(keys::Enter).Key('q');
  t.RunUntilDry();
  EXPECT_EQ(t.f.dos.starts.size(), 2u);
  EXPECT_NE(t.f.Dump().find("not installed"), std::string::npos) << t.f.Dump();
}

TEST(FolioBadFile, ShortOrDamagedFileIsNeverOverwritten) {
  // The first text promises three holdings and has one, the second has a word where the number of
  // shares belongs.
  for (const std::string& text : {std::string("3\r\n") + kMid, std::string("1\r\n\"MID\",\"1/1/93\",ten,1,2,3,4\r\n")}) {
    FolioFixture t;
    t.Portfolio(text);
    t.input().Key(keys::Enter);                    // the message about the file
    t.input().Key('a').Key(keys::Enter);           // Add is refused with a message
    t.input().Key('c').Key('d').Key('q');          // nothing else runs
    t.RunToQuit();
    // The text must match exactly, so even a rewrite in the usual number form would be noticed.
    EXPECT_EQ(t.File(), text);
  }
}

TEST(FolioBadFile, MissingFileIsNamed) {
  FolioFixture t;
  // The fixture lays down a folio.dat of its own, so it has to be taken away first.
  std::filesystem::remove(t.f.dir.Path() / PortfolioFileName);
  t.RunUntilDry();
  EXPECT_NE(t.f.Dump().find("folio.dat"), std::string::npos) << t.f.Dump();
  // Starting without the file must not create an empty one in its place.
  EXPECT_FALSE(t.f.dir.Exists(PortfolioFileName));
}

TEST(FolioScreen, TheCurrentMenuItemIsTheOneThatStandsOut) {
  std::vector<std::string> menu;
  for (const char* caption : {"Add", "Calc", "Del", "+Div", "Edit", "Quit"})
    menu.push_back("\xFF" + std::string(caption) + "\xFF");
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (int current : {1, 6}) {
      FolioFixture t;
      t.f.face.display.depth = depth;
      t.Portfolio(std::string("1\r\n") + kMid);
      // Left from Add wraps to Quit, the sixth item.
      if (current == 6) t.input().Key(keys::Left);
      t.RunUntilDry();
      EXPECT_TRUE(testsupport::CurrentCaptionStandsOut(t.f, menu.front(), menu, current)) << static_cast<int>(depth);
    }
}

TEST(FolioAdd, TheCurrentButtonOfTheAcceptBoxIsTheOneThatStandsOut) {
  const std::vector<testsupport::ShownButton> buttons = {{13, "Accept"}, {13, "Cancel"}};
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (int current : {1, 2}) {
      FolioFixture t;
      t.f.face.display.depth = depth;
      t.Portfolio("0\r\n");
      t.input().Key('a').Key(keys::Enter);
      // The Accept box comes up only after all four fields are filled with values the form takes.
      t.input().Type("01/15/92").Key(keys::Enter).Type("40").Key(keys::Enter);
      t.input().Type("900").Key(keys::Enter).Type("20").Key(keys::Enter);
      if (current == 2) t.input().Key(keys::Right);
      t.RunUntilDry();
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(t.f.face, buttons, current, 132)) << static_cast<int>(depth);
    }
}

}  // namespace
}  // namespace stock

// Adding, deleting and renaming stocks, the index setting box, the
// recalculation screen and the indicator change, through their screens.
#include <gtest/gtest.h>

#include "stock/common/indicators.h"
#include "tests/support/button_looks.h"
#include "tests/stock/tickex_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

// One way of adding a stock. modeKeys must end with Enter, since it is played straight after the
// name, and day99 is compared as a whole record, so every field of it has to be filled.
struct ModeCase {
  int entryMode;
  std::vector<int> modeKeys;         // choosing the entry mode in its list
  std::vector<std::string> prices;   // each typed then Enter
  PriceRecord day99;                 // what day 99 must hold (date set below)
};

TEST(TickexAdd, EachEntryModeFillsTheWindow) {
  // Builds the day a first entry should leave: both indexes start equal to the close and no signal
  // is set. For a close of 11.5 the long and short index are both 11.5.
  auto day = [](float high, float low, float close, float volume) {
    PriceRecord r;
    r.date = "03/15/92";
    r.high = high, r.low = low, r.close = close, r.volume = volume;
    r.longIndex = r.shortIndex = close;
    r.signal = SignalNone;
    return r;
  };
  // The list opens on the full price kind, so Enter alone takes it, one Down reaches volume and
  // close, two reach close only. Where no high or low is asked, both take the close, and a volume
  // that is not asked is stored as 0.
  const ModeCase cases[] = {
      {EntryFullPrice, {keys::Enter}, {"12", "10", "11.5", "5000"}, day(12, 10, 11.5f, 5000)},
      {EntryVolumeClose, {keys::Down, keys::Enter}, {"11.5", "5000"}, day(11.5f, 11.5f, 11.5f, 5000)},
      {EntryCloseOnly, {keys::Down, keys::Down, keys::Enter}, {"11.5"}, day(11.5f, 11.5f, 11.5f, 0)},
  };
  for (const ModeCase& c : cases) {
    TickexFixture f;
    f.Load();
    f.app.tradingDate() = "03/15/92";
    // The script follows the order of the questions: name, entry kind, prices, Accept, then the
    // three lengths and a second Accept. A key out of place would answer the wrong question.
    f.input().Type("acme").Key(keys::Enter);
    for (int k : c.modeKeys) f.input().Key(k);
    for (const std::string& p : c.prices) f.input().Type(p).Key(keys::Enter);
    f.input().Key('a');
    f.input().Type("12").Key(keys::Enter).Type("5").Key(keys::Enter).Type("3").Key(keys::Enter).Key('a');
    AddStock(f.app);
    // Nothing left over proves that the screens asked for as many answers as were scripted.
    // Without this check an early return could go unnoticed.
    EXPECT_EQ(f.input().Remaining(), 0u);
    StockHeader h = f.Header(1);
    // Names are padded with spaces to ten characters and keep the case in which they were typed.
    EXPECT_EQ(h.name, "acme      ");
    EXPECT_EQ(h.entryMode, c.entryMode);
    EXPECT_EQ(h.longLength, 12);
    EXPECT_EQ(h.shortLength, 5);
    EXPECT_EQ(h.chordLength, 3);
    EXPECT_FLOAT_EQ(h.lastClose, 11.5f);
    EXPECT_EQ(h.firstRecord, 1);
    PriceWindow w = f.Window(1);
    EXPECT_EQ(w[99], c.day99) << "mode " << c.entryMode;
    // Older slots of a new stock hold no real day: slot 0 has a blank date but carries the first
    // close, 11.5, and a buy signal, while slot 99 has no signal.
    EXPECT_EQ(w[0].date, "        ");
    EXPECT_FLOAT_EQ(w[0].close, 11.5f);
    EXPECT_EQ(w[0].signal, SignalBuy);
    EXPECT_EQ(f.dir.Read("stock.idx"), " 1 \r\n");
  }
}

// Each script leaves at a different depth of the dialogue. The files are compared as a whole, so a
// header, price record or order entry written before the final Accept would show.
TEST(TickexAdd, LeavingBeforeTheLastAnswerWritesNothing) {
  const std::vector<std::function<void(kit::ScriptedInput&)>> scripts{
      [](kit::ScriptedInput& in) { in.Key(keys::Esc); },
      [](kit::ScriptedInput& in) {
        // Takes Close Only, so the single price 5 completes the form and the next key, c, answers
        // the confirmation.
        in.Type("ACME").Key(keys::Enter).Key(keys::Down).Key(keys::Down).Key(keys::Enter).Type("5").Key(keys::Enter);
        in.Key('c');
      },
      [](kit::ScriptedInput& in) {
        in.Type("ACME").Key(keys::Enter).Key(keys::Down).Key(keys::Down).Key(keys::Enter).Type("5").Key(keys::Enter);
        in.Key('a').Type("12").Key(keys::Esc).Key('c');  // Esc: back to the confirmation; Cancel
      },
      // Esc steps back: the entry kind to the name, the name out.
      [](kit::ScriptedInput& in) { in.Type("ACME").Key(keys::Enter).Key(keys::Esc).Key(keys::Esc); },
      // The price fields to the entry kind, and on back out.
      [](kit::ScriptedInput& in) {
        // The second Enter takes the full price kind. The low is left half typed, so the first Esc
        // has to give up a field with text in it as well as the form.
        in.Type("ACME").Key(keys::Enter).Key(keys::Enter).Type("12").Key(keys::Enter).Type("1");
        in.Keys({keys::Esc, keys::Esc, keys::Esc});
      },
  };
  for (const auto& script : scripts) {
    TickexFixture f;
    f.Load();
    const std::string before = f.Files();
    script(f.input());
    AddStock(f.app);
    EXPECT_EQ(f.Files(), before);
    EXPECT_EQ(f.input().Remaining(), 0u);
  }
}

TEST(TickexAdd, EscStepsBackKeepingTheNameAndTheKindChosen) {
  TickexFixture f;
  f.Load();
  f.input().Type("ACME").Key(keys::Enter).Key(keys::Esc);               // entry kind -> name
  // Enter without typing works only if the name survived the step back. The two Downs then move
  // from the first entry kind to Close Only.
  f.input().Key(keys::Enter).Key(keys::Down).Key(keys::Down).Key(keys::Enter);  // the name kept; Close Only
  f.input().Type("5").Key(keys::Esc);                                    // price -> entry kind
  // Enter alone must choose Close Only again. The form then needs just one price, so the a that
  // follows reaches the confirmation.
  f.input().Key(keys::Enter).Type("7").Key(keys::Enter).Key('a');         // Close Only still highlighted
  // The 30 is abandoned with Esc, which returns to the confirmation instead of leaving. Accepting
  // again opens the lengths afresh, and the 12 typed next is the one stored.
  f.input().Type("30").Key(keys::Esc).Key('a');                          // lengths -> confirmation -> Accept
  f.input().Type("12").Key(keys::Enter).Type("5").Key(keys::Enter).Type("3").Key(keys::Enter).Key('a');
  AddStock(f.app);
  EXPECT_EQ(f.input().Remaining(), 0u);
  StockHeader h = f.Header(1);
  EXPECT_EQ(h.name, "ACME      ");
  EXPECT_EQ(h.entryMode, EntryCloseOnly);
  // The abandoned price was 5, so a 7 here shows that the second form's value was used.
  EXPECT_FLOAT_EQ(h.lastClose, 7);
  EXPECT_EQ(h.longLength, 12) << "the lengths were asked again, blank";
}

TEST(TickexAdd, KeysTypedAheadOfARefusalAreNotItsAnswer) {
  // High 12, low 10, close 0 and a volume typed before the refusal shows:
  // the volume is dropped, the next key closes the box, and the form starts
  // blank with every value in its own field.
  TickexFixture f;
  f.Load();
  f.input().Type("ACME").Key(keys::Enter).Key(keys::Enter);
  f.input().Type("12").Key(keys::Enter).Type("10").Key(keys::Enter).Type("0").Key(keys::Enter);
  // TypeAhead stands for keys already waiting when the box opens, and the space for one pressed
  // after it. If the 5 closed the box, the rest of 500 would run into the new form and shift the
  // values after it.
  f.input().TypeAhead("500\r").Key(' ');
  f.input().Type("13").Key(keys::Enter).Type("11").Key(keys::Enter).Type("12").Key(keys::Enter);
  f.input().Type("9").Key(keys::Enter).Key('a');
  f.input().Type("12").Key(keys::Enter).Type("5").Key(keys::Enter).Type("3").Key(keys::Enter).Key('a');
  AddStock(f.app);
  EXPECT_EQ(f.input().Remaining(), 0u);
  PriceRecord d = f.Window(1)[99];
  EXPECT_FLOAT_EQ(d.high, 13);
  EXPECT_FLOAT_EQ(d.low, 11);
  EXPECT_FLOAT_EQ(d.close, 12);
  EXPECT_FLOAT_EQ(d.volume, 9);
}

// A close of 0 is refused as soon as it is entered, before the volume is asked. The space closes
// the box, and all four prices have to be typed again from the high on.
TEST(TickexAdd, ARefusedPriceStartsTheFormAgainBlank) {
  TickexFixture f;
  f.Load();
  f.input().Type("ACME").Key(keys::Enter).Key(keys::Enter);
  f.input().Type("12").Key(keys::Enter).Type("10").Key(keys::Enter).Type("0").Key(keys::Enter).Key(' ');
  f.input().Type("13").Key(keys::Enter).Type("11").Key(keys::Enter).Type("12").Key(keys::Enter);
  f.input().Type("9").Key(keys::Enter).Key('a');
  f.input().Type("12").Key(keys::Enter).Type("5").Key(keys::Enter).Type("3").Key(keys::Enter).Key('a');
  AddStock(f.app);
  // One beep for the one refusal, so the second set of prices passed without complaint.
  EXPECT_EQ(f.face.display.beeps, 1);
  PriceRecord d = f.Window(1)[99];
  EXPECT_FLOAT_EQ(d.high, 13);
  EXPECT_FLOAT_EQ(d.close, 12);
  EXPECT_FLOAT_EQ(d.volume, 9);
}

TEST(TickexAdd, AFullDatabaseShowsTheNoticeOnly) {
  TickexFixture f;
  f.Load();
  // The count is raised in memory only, which reaches the limit without filling the files with
  // stocks.
  f.app.stocks.count = MaxStocks;
  const std::string before = f.Files();
  // With no keys scripted the run stops where the notice waits for one, so the screen can still be
  // read. The second call supplies that key and must return without asking for a name.
  ASSERT_TRUE(f.RunsDry([&] { AddStock(f.app); }));
  EXPECT_EQ(f.TextAt(23, 12, 35), "No more space for additional stocks");
  f.input().Key(' ');
  AddStock(f.app);
  EXPECT_EQ(f.Files(), before);
}

TEST(TickexIndexSetting, TheLongLengthMustExceedTheShort) {
  struct Case {
    const char* longText;
    const char* shortText;
    int beeps;
  } cases[] = {{"10", "10", 1}, {"12", "9", 0}, {"", "5", 1}, {"9", "12", 1}};
  for (const Case& c : cases) {
    TickexFixture f;
    f.input().Type(c.longText).Key(keys::Enter).Type(c.shortText).Key(keys::Enter);
    // After the beep the pair is typed again at once, with no key to close a box, starting at the
    // long length. The chord length comes only after an accepted pair.
    if (c.beeps) f.input().Type("20").Key(keys::Enter).Type("6").Key(keys::Enter);
    f.input().Type("4").Key(keys::Enter).Key('a');
    IndexSettings s = IndexSettingDialog(f.app, 24, 8);
    EXPECT_EQ(f.face.display.beeps, c.beeps) << c.longText << "/" << c.shortText;
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.longLength, c.beeps ? 20 : 12);
    EXPECT_EQ(s.shortLength, c.beeps ? 6 : 9);
    EXPECT_EQ(s.chordLength, 4);
  }
}

// Status 1 means accepted and 2 means left. Esc in the first field and Cancel after three valid
// lengths have to look the same to the caller.
TEST(TickexIndexSetting, EscAndCancelGiveStatusTwo) {
  for (bool cancel : {false, true}) {
    TickexFixture f;
    if (cancel) f.input().Type("12").Key(keys::Enter).Type("5").Key(keys::Enter).Type("3").Key(keys::Enter).Key('c');
    else f.input().Type("12").Key(keys::Esc);
    EXPECT_EQ(IndexSettingDialog(f.app, 24, 8).status, 2);
  }
}

struct ThreeStocks : TickexFixture {
  // The stocks are stored out of alphabetical order on purpose: CCC, AAA and BBB get header
  // records 1, 2 and 3, while the pick lists show AAA, BBB, CCC. A mix-up of list position and
  // record number therefore fails a test.
  ThreeStocks() {
    Put("CCC", {11, 9, 10, 1});
    Put("AAA", {21, 19, 20, 1});
    Put("BBB", {31, 29, 30, 1});
  }
};

TEST(TickexDelete, TheAcceptedStockGoesAndTheOthersStayInOrder) {
  ThreeStocks f;
  f.input().Key(keys::Down).Key(keys::Enter).Key('a');  // BBB, header record 3
  DeleteStock(f.app);
  // The order file holds header record numbers in name order: AAA is record 2 and CCC record 1.
  EXPECT_EQ(f.dir.Read("stock.idx"), " 2 \r\n 1 \r\n");
  // Each stock owns 100 price records, so the third one starts at 2 * 100 + 1 = 201. Its first
  // record is marked EMPTY.
  EXPECT_EQ(f.Window(201)[0].date, "EMPTY   ");
  EXPECT_EQ(f.Header(44), StockHeader::Blank());
}

TEST(TickexDelete, TheMouseChoosesTheStockAndTheButton) {
  ThreeStocks f;
  f.input().Click(10, 6).Click(41, 18);  // the second entry (BBB), then Accept
  DeleteStock(f.app);
  EXPECT_EQ(f.dir.Read("stock.idx"), " 2 \r\n 1 \r\n");
}

TEST(TickexDelete, RetryThenAnotherStockDeletesOnlyThatOne) {
  ThreeStocks f;
  // Retry goes back to the list, where two Downs lead from AAA to CCC. The last Enter presses
  // Accept, the button current when the confirmation opens.
  f.input().Key(keys::Enter).Key('r').Key(keys::Down).Key(keys::Down).Key(keys::Enter).Key(keys::Enter);
  DeleteStock(f.app);  // AAA picked, then CCC accepted
  EXPECT_EQ(f.dir.Read("stock.idx"), " 1 \r\n 2 \r\n");
  // Removing header record 1 moves the later headers down by one, so AAA goes from 2 to 1 and BBB
  // from 3 to 2. The price records do not move: the block at record 1, which was CCC's, is marked
  // EMPTY in place.
  EXPECT_EQ(f.Header(1).name, "AAA       ");
  EXPECT_EQ(f.Header(2).name, "BBB       ");
  EXPECT_EQ(f.Window(1)[0].date, "EMPTY   ");
}

TEST(TickexDeleteRename, EscAndCancelChangeNothing) {
  const std::vector<std::function<void(kit::ScriptedInput&)>> scripts{
      [](kit::ScriptedInput& in) { in.Key(keys::Esc); },
      [](kit::ScriptedInput& in) { in.Key(keys::Enter).Key('c'); },
      [](kit::ScriptedInput& in) { in.Key(keys::Enter).Key(keys::Right).Key(keys::Enter); },  // Cancel by arrow
  };
  // Both modules open with the same pick list and confirmation, so the same scripts serve for
  // each. A new fixture per pair keeps one run from affecting the next.
  const std::vector<void (*)(TickexApp&)> modules{&DeleteStock, &RenameStock};
  for (auto module : modules) {
    for (const auto& script : scripts) {
      ThreeStocks f;
      const std::string before = f.Files();
      script(f.input());
      module(f.app);
      EXPECT_EQ(f.Files(), before);
      EXPECT_EQ(f.input().Remaining(), 0u);
    }
  }
  ThreeStocks f;
  const std::string before = f.Files();
  // Only renaming has a step after Accept, so leaving in the name field is tried apart from the
  // shared scripts.
  f.input().Key(keys::Enter).Key('a').Type("NEW").Key(keys::Esc);
  RenameStock(f.app);
  EXPECT_EQ(f.Files(), before) << "Esc in the new name";
}

TEST(TickexRename, TheNewNameIsStoredAndTheOrderRebuilt) {
  ThreeStocks f;
  f.input().Key(keys::Enter).Key('a');  // AAA, header record 2
  // The keys run out at the new name field, which leaves the old name on the screen to be read.
  // Nothing is stored by then, so the second call can pick AAA again.
  ASSERT_TRUE(f.RunsDry([&] { RenameStock(f.app); }));
  EXPECT_EQ(f.TextAt(33, 16, 27), "Old Stock Name - AAA       ") << f.Dump();

  f.input().Key(keys::Enter).Key('a').Type("ZZZ").Key(keys::Enter);
  RenameStock(f.app);
  EXPECT_EQ(f.Header(2).name, "ZZZ       ");
  // The renamed stock keeps header record 2 and only its place in the order changes: BBB (3), CCC
  // (1), ZZZ (2).
  EXPECT_EQ(f.dir.Read("stock.idx"), " 3 \r\n 1 \r\n 2 \r\n");
}

TEST(TickexAddRename, ADoubleQuoteInANameIsRefusedWithAWordWhy) {
  // The portfolio file keeps names between double quotes: such a name would
  // come back with an apostrophe and its holdings would lose their stock.
  {
    TickexFixture f;
    f.Load();
    f.input().Type("A\"B").Key(keys::Enter);
    ASSERT_TRUE(f.RunsDry([&] { AddStock(f.app); }));
    EXPECT_NE(f.Dump().find("A stock name cannot hold a double quote"), std::string::npos) << f.Dump();
    EXPECT_EQ(f.dir.Read("stock.idx"), "");
  }
  {
    // After the box the name is typed again, and the stock is added.
    TickexFixture f;
    f.Load();
    f.app.tradingDate() = "03/15/92";
    f.input().Type("A\"B").Key(keys::Enter).Key(keys::Enter);
    // Home and ten typed characters cover the whole width of the name, so nothing of the refused
    // one can stay behind in the field.
    f.input().Key(keys::Home).Type("AB        ").Key(keys::Enter).Key(keys::Enter);
    f.input().Type("12").Key(keys::Enter).Type("10").Key(keys::Enter).Type("11").Key(keys::Enter);
    f.input().Type("5000").Key(keys::Enter).Key('a');
    f.input().Type("12").Key(keys::Enter).Type("5").Key(keys::Enter).Type("3").Key(keys::Enter).Key('a');
    AddStock(f.app);
    EXPECT_EQ(f.Header(1).name, "AB        ");
  }
  {
    ThreeStocks f;
    f.input().Key(keys::Enter).Key('a').Type("Z\"Z").Key(keys::Enter);
    ASSERT_TRUE(f.RunsDry([&] { RenameStock(f.app); }));
    EXPECT_NE(f.Dump().find("A stock name cannot hold a double quote"), std::string::npos) << f.Dump();
    EXPECT_EQ(f.Header(2).name, "AAA       ");
  }
}

// A stock with some movement, so the indexes and signals depend on the run.
struct MovingStock : TickexFixture {
  // Ten posts each push the first day one slot older, from 99 down to 89, and leave the close of
  // 13 in slot 99. The posts call PostDay directly and share one date, since only the prices
  // matter here.
  MovingStock() {
    Put("ACME", {10, 10, 10, 1});
    const float closes[] = {10.5f, 11, 12, 11.5f, 10, 9, 9.5f, 11, 12.5f, 13};
    for (float c : closes) {
      std::string error;
      EXPECT_TRUE(PostDay(app.db, 1, DayEntry{c, c, c, 1}, "03/16/92", error)) << error;
    }
  }
};

TEST(TickexRecalculate, AdjustOrNotGivesTheComputedWindow) {
  for (bool adjust : {true, false}) {
    MovingStock f;
    // The window is read before the screen runs and computed here with the same lengths, so the
    // stored result can be compared record by record.
    PriceWindow expected = f.Window(1);
    int state = 0;
    ASSERT_TRUE(ComputeIndexes(expected, f.Header(1), 1, 99, adjust, state));
    f.input().Key(keys::Enter).Key('a');
    // The box opens on Adjust, so Enter takes it, and Right moves to Do Not Adjust first.
    if (adjust) f.input().Key(keys::Enter);
    else f.input().Key(keys::Right).Key(keys::Enter);
    RecalculateIndexes(f.app);
    EXPECT_EQ(f.Window(1), expected) << "adjust " << adjust;
    EXPECT_EQ(f.TextAt(49, 18, 4), " 100") << "the counter shows the last entry\n" << f.Dump();
  }
}

TEST(TickexRecalculate, EscCancelAndRetryLeaveTheFilesAsTheyWere) {
  // Esc is tried at the pick list, both when it first opens and when Retry has brought it back.
  const std::vector<std::vector<int>> scripts{
      {keys::Esc}, {keys::Enter, 'c'}, {keys::Enter, 'r', keys::Esc}};
  for (const auto& script : scripts) {
    MovingStock f;
    const std::string before = f.Files();
    for (int k : script) f.input().Key(k);
    RecalculateIndexes(f.app);
    EXPECT_EQ(f.Files(), before);
  }
}

// The lengths are written at their own Accept, before the recalculation starts. Leaving that with
// Esc keeps the new lengths in the header while the price window still holds the indexes computed
// earlier.
TEST(TickexIndicators, NewLengthsAreStoredEvenWhenTheRecalculationIsLeft) {
  MovingStock f;
  const PriceWindow before = f.Window(1);
  f.input().Key(keys::Enter).Key('a');
  f.input().Type("20").Key(keys::Enter).Type("5").Key(keys::Enter).Type("3").Key(keys::Enter).Key('a');
  f.input().Key(keys::Esc);  // the recalculation's own pick list
  ChangeIndicators(f.app);
  StockHeader h = f.Header(1);
  EXPECT_EQ(h.longLength, 20);
  EXPECT_EQ(h.shortLength, 5);
  EXPECT_EQ(h.chordLength, 3);
  EXPECT_EQ(f.Window(1), before);
}

TEST(TickexIndicators, TheCurrentSettingsShowAndCancelKeepsThem) {
  MovingStock f;
  const std::string before = f.Files();
  f.input().Key(keys::Enter).Key('a');
  ASSERT_TRUE(f.RunsDry([&] { ChangeIndicators(f.app); }));
  const std::string settings = CurrentSettingsText(f.Header(1));
  EXPECT_EQ(f.TextAt(7, 3, static_cast<int>(settings.size())), settings) << f.Dump();
  // The text is also checked against a literal, because the comparison above would pass if
  // CurrentSettingsText itself were wrong.
  EXPECT_EQ(f.TextAt(7, 3, 16), "LONG INDEX  12  ");

  MovingStock g;
  // An Esc in the middle of the first length has to drop the 30 and keep the stored 12.
  g.input().Key(keys::Enter).Key('a').Type("30").Key(keys::Esc);
  ChangeIndicators(g.app);
  EXPECT_EQ(g.Header(1).longLength, 12);
}

TEST(TickexRecalculate, TheCurrentButtonOfTheAdjustBoxIsTheOneThatStandsOut) {
  const std::vector<testsupport::ShownButton> buttons = {{12, "Adjust"}, {12, "Do Not Adjust"}};
  // Both buttons are tried at every colour depth, because a highlight that is clear at one depth
  // may vanish at another. The keys run out while the box is open, so its colours can be examined.
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (int current : {1, 2}) {
      MovingStock f;
      f.face.display.depth = depth;
      f.input().Key(keys::Enter).Key('a');
      if (current == 2) f.input().Key(keys::Right);
      ASSERT_TRUE(f.RunsDry([&] { RecalculateIndexes(f.app); }));
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, buttons, current, f.app.Colour(1, 8)))
          << static_cast<int>(depth);
    }
}

}  // namespace
}  // namespace stock::fixtures

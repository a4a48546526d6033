// The daily update screens: the loading method, the checks with their
// boxes, Accept / Redo after a warning, and what a posting writes.
#include <gtest/gtest.h>

#include "stock/common/number_text.h"
#include "tests/support/button_looks.h"
#include "tests/stock/tickex_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

// A stock entered in full whose newest day has high 10, low 9.5, close 10.
struct UpdateFixture : TickexFixture {
  // The trading date lies after the stored day, so tests that keep it get past the check on the
  // posting date. The entry mode decides which price fields the form will ask for.
  explicit UpdateFixture(int entryMode = EntryFullPrice) {
    Put("ACME", {10, 9.5f, 10, 100}, entryMode);
    app.tradingDate() = "04/01/93";
  }
  // Manual entry, the first stock, Accept, Keep It.
  kit::ScriptedInput& ToForm() { return input().Key('m').Key(keys::Enter).Key('a').Key('k'); }
  // Ends the text with Enter, which has the field checked at once. It returns the fixture, not the
  // input, so that several fields can be chained.
  UpdateFixture& Field(const std::string& text) {
    input().Type(text).Key(keys::Enter);
    return *this;
  }
  // Slot 99 is the newest day, so after a posting this is the day just written.
  const PriceRecord Day99() { return Window(1)[99]; }
};

// Message box interior: column 26, line 8 on.
std::string BoxLine(const TickexFixture& f, int row) { return f.TextAt(26, 8 + row, 29); }

// What is typed and what the box must then show. The labels and values belong to fixed rows of the
// box, and an empty text means that its row has to be blank.
struct NoticeCase {
  const char* name;
  std::vector<std::string> fields;
  const char* message;
  const char* firstLabel;
  const char* firstValue;
  const char* secondLabel;
  const char* secondValue;
  const char* footer;
};

TEST(TickexUpdate, EachCheckShowsItsBoxWithCentredLines) {
  // The limit counts as reached at exactly 5% up: 10.5 against the previous high of 10 warns,
  // while 10.2 passes. In the last case the low of 9 raises no box, though the stored low is 9.5;
  // only the close of 9.4 does, being 6% below 10.
  const NoticeCase cases[] = {
      {"high 5% up", {"10.5"}, "CHANGE GREATER THAN 5%", "Previous High", " 10", "Current Entry", " 10.5", "Accept"},
      {"low above high", {"10.2", "10.3"}, "LOW GREATER THAN HIGH", "Current High Entry", " 10.2",
       "Current Low Entry", " 10.3", "PRESS ANY KEY TO CONTINUE"},
      {"close above high", {"10.2", "9.8", "10.3"}, "CLOSE GREATER THAN HIGH", "Current High Entry", " 10.2",
       "Current Close Entry", " 10.3", "PRESS ANY KEY TO CONTINUE"},
      {"close below low", {"10.2", "9.8", "9.7"}, "CLOSE LESS THAN LOW", "Current Low Entry", " 9.8",
       "Current Close Entry", " 9.7", "PRESS ANY KEY TO CONTINUE"},
      {"zero close", {"10.2", "0", "0"}, "", "NO ZERO VALUES", "", "ARE ALLOWED.", "", "PRESS ANY KEY TO CONTINUE"},
      {"close 5% down", {"10", "9", "9.4"}, "CHANGE GREATER THAN 5%", "Previous Close", " 10", "Current Entry",
       " 9.4", "Accept"},
  };
  for (const NoticeCase& c : cases) {
    UpdateFixture f;
    f.ToForm();
    for (const std::string& text : c.fields) f.Field(text);
    const std::string before = f.Files();
    ASSERT_TRUE(f.RunsDry([&] { DailyUpdate(f.app); })) << c.name;
    // Expects the text at the column CentredColumn gives for it, and for an empty text a row of
    // nothing but spaces.
    auto centred = [&](int row, const std::string& text) {
      std::string line = BoxLine(f, row);
      if (text.empty()) {
        EXPECT_EQ(line.find_first_not_of(' '), std::string::npos) << c.name << " row " << row;
        return;
      }
      size_t column = static_cast<size_t>(CentredColumn(text));
      EXPECT_EQ(line.substr(column, text.size()), text) << c.name << " row " << row << ": " << line;
    };
    // The heading starts three columns inside the box. In the zero close case it is empty, so this
    // compares nothing and the centred rows below do the checking.
    EXPECT_EQ(BoxLine(f, 1).substr(3, std::string(c.message).size()), c.message) << c.name;
    centred(2, c.firstLabel);
    centred(3, c.firstValue);
    centred(5, c.secondLabel);
    centred(6, c.secondValue);
    // A warning offers buttons and a refusal only waits for a key, so the footer tells the two
    // kinds of box apart.
    EXPECT_NE(BoxLine(f, 8).find(c.footer), std::string::npos) << c.name << "\n" << f.Dump();
    EXPECT_EQ(f.face.display.beeps, 1) << c.name;
    EXPECT_EQ(f.Files(), before) << c.name << ": nothing is written before the final Accept";
  }
}

TEST(TickexUpdate, AHighJustInsideFivePercentGivesNoWarning) {
  UpdateFixture f;
  f.ToForm();
  // A fall from 10 to 9.5 in both high and close brings no box, whereas the rise to 10.5 in the
  // cases above does.
  f.Field("9.5").Field("9").Field("9.5").Field("250");
  // The a accepts the posting. The update then carries on, so an Esc is needed to leave it.
  f.input().Key('a').Key(keys::Esc);
  EXPECT_FALSE(DailyUpdate(f.app));
  EXPECT_EQ(f.face.display.beeps, 0);
  PriceRecord d = f.Day99();
  EXPECT_EQ(d.date, "04/01/93");
  EXPECT_FLOAT_EQ(d.high, 9.5f);
  EXPECT_FLOAT_EQ(d.low, 9);
  EXPECT_FLOAT_EQ(d.close, 9.5f);
  EXPECT_FLOAT_EQ(d.volume, 250);
  EXPECT_FLOAT_EQ(f.Window(1)[98].close, 10) << "the old newest day moved one older";
  EXPECT_FLOAT_EQ(f.Header(1).lastClose, 9.5f);
  // Loading again shows that the new close reached the files the stock list is built from. The
  // list's text form keeps a leading space, as in \" 9.5\".
  f.Load();
  EXPECT_EQ(f.app.stocks.slots[1].lastClose.Text(), " 9.5");
}

TEST(TickexUpdate, AfterARefusalTheFormStartsBlankAtTheFirstField) {
  UpdateFixture f;
  f.ToForm();
  f.Field("10.2").Field("10.3");  // low above high
  f.input().Key(' ');
  // All four values are typed again after the space closes the box. A form that had kept the 10.2
  // would not end with a high of 10.1.
  f.Field("10.1").Field("9.9").Field("10").Field("7");
  f.input().Key('a').Key(keys::Esc);
  DailyUpdate(f.app);
  PriceRecord d = f.Day99();
  EXPECT_FLOAT_EQ(d.high, 10.1f);
  EXPECT_FLOAT_EQ(d.low, 9.9f);
  EXPECT_FLOAT_EQ(d.volume, 7);
}

TEST(TickexUpdate, AcceptKeepsTheTypedHighAndRedoStartsAgain) {
  {
    UpdateFixture f;
    f.ToForm();
    f.Field("10.5");
    // Accept is current when the warning opens. The form goes on with the low, so only three more
    // values follow and the 10.5 is stored.
    f.input().Key(keys::Enter);  // Accept the warning
    f.Field("10").Field("10.2").Field("5");
    f.input().Key('a').Key(keys::Esc);
    DailyUpdate(f.app);
    EXPECT_FLOAT_EQ(f.Day99().high, 10.5f);
    EXPECT_FLOAT_EQ(f.Day99().close, 10.2f);
  }
  UpdateFixture f;
  f.ToForm();
  f.Field("10.5");
  // Right moves to Redo, which drops the 10.5. The high is asked again, and all four values have
  // to be typed.
  f.input().Key(keys::Right).Key(keys::Enter);  // Redo
  f.Field("10.1").Field("9.9").Field("10").Field("7");
  f.input().Key('a').Key(keys::Esc);
  DailyUpdate(f.app);
  EXPECT_FLOAT_EQ(f.Day99().high, 10.1f);
}

TEST(TickexUpdate, ThePostingDateStaysReadableAboveEveryForm) {
  // Each entry mode has its own set of fields, so each form could cover the date line in its own
  // way. Finding the close label as well proves that the form was on the screen when the date was
  // read.
  for (int mode : {EntryFullPrice, EntryVolumeClose, EntryCloseOnly}) {
    UpdateFixture f(mode);
    f.ToForm();
    ASSERT_TRUE(f.RunsDry([&] { DailyUpdate(f.app); }));
    EXPECT_EQ(f.TextAt(31, 8, 22), "Posting Date: 04/01/93") << mode << "\n" << f.Dump();
    EXPECT_NE(f.Dump().find("The Days Close:"), std::string::npos) << mode;
  }
}

TEST(TickexUpdate, ThePostingDateShowsAsTypedAndIsStoredAsTheFilesKeepIt) {
  struct Case {
    const char* tradingDate;
    const char* shown;
  };
  // A date with one-digit parts is held padded, as 4 /1 /93. The screen drops the inner spaces and
  // shows 4/1/93, and the two spaces after it fill up the 22 columns compared.
  for (const Case& c : {Case{"04/01/93", "Posting Date: 04/01/93"}, Case{"4 /1 /93", "Posting Date: 4/1/93  "}}) {
    UpdateFixture shown;
    shown.app.tradingDate() = c.tradingDate;
    shown.ToForm();
    ASSERT_TRUE(shown.RunsDry([&] { DailyUpdate(shown.app); }));
    EXPECT_EQ(shown.TextAt(31, 8, 22), c.shown) << shown.Dump();

    UpdateFixture posted;
    posted.app.tradingDate() = c.tradingDate;
    posted.ToForm();
    posted.Field("10").Field("9.9").Field("10").Field("7");
    posted.input().Key('a').Key(keys::Esc);
    DailyUpdate(posted.app);
    // The posted record keeps the padded form, not the one shown on the screen.
    EXPECT_EQ(posted.Day99().date, c.tradingDate);
  }
}

TEST(TickexUpdate, TheWarningBoxTakesItsButtonsLetters) {
  struct Case {
    int letter;
    float high;  // posted: the warned-about 10.5 kept, or the 10.1 typed after Redo
  };
  for (Case c : {Case{'A', 10.5f}, Case{'a', 10.5f}, Case{'r', 10.1f}, Case{'R', 10.1f}}) {
    UpdateFixture f;
    f.ToForm();
    f.Field("10.5");
    f.input().Key(c.letter);
    // Only Redo asks for the high again. After Accept an extra 10.1 would land in the low field
    // and shift the rest. Comparing the floats exactly is fine here, since both sides are the same
    // literal.
    if (c.high == 10.1f) f.Field("10.1");
    f.Field("9.9").Field("10").Field("7");
    f.input().Key('a').Key(keys::Esc);
    DailyUpdate(f.app);
    EXPECT_FLOAT_EQ(f.Day99().high, c.high) << static_cast<char>(c.letter);
  }
}

TEST(TickexUpdate, EscInAWarningOrOnTheFormAndCancelWriteNothing) {
  // An Esc in the warning or on the form ends the whole update, so one is enough. Cancel only
  // gives up this posting, and another Esc is needed to leave.
  const std::vector<std::function<void(UpdateFixture&)>> scripts{
      [](UpdateFixture& f) { f.Field("10.5"); f.input().Key(keys::Esc); },
      [](UpdateFixture& f) { f.Field("10.1"); f.input().Key(keys::Esc); },
      [](UpdateFixture& f) { f.Field("10.1").Field("9.9").Field("10").Field("7"); f.input().Key('c').Key(keys::Esc); },
  };
  for (const auto& script : scripts) {
    UpdateFixture f;
    const std::string before = f.Files();
    f.ToForm();
    script(f);
    EXPECT_FALSE(DailyUpdate(f.app));
    EXPECT_EQ(f.Files(), before);
    EXPECT_EQ(f.input().Remaining(), 0u);
  }
}

// With one price asked, 10.2 becomes high, low and close, so the stored day still satisfies low <=
// close <= high.
TEST(TickexUpdate, CloseOnlyPostsHighLowAndCloseAlikeWithNoVolume) {
  UpdateFixture f(EntryCloseOnly);
  f.ToForm();
  f.Field("10.2");
  f.input().Key('a').Key(keys::Esc);
  DailyUpdate(f.app);
  PriceRecord d = f.Day99();
  EXPECT_FLOAT_EQ(d.high, 10.2f);
  EXPECT_FLOAT_EQ(d.low, 10.2f);
  EXPECT_FLOAT_EQ(d.close, 10.2f);
  EXPECT_FLOAT_EQ(d.volume, 0);
}

TEST(TickexUpdate, AZeroCloseIsRefusedBeforeTheFivePercentWarning) {
  UpdateFixture f(EntryVolumeClose);
  f.ToForm();
  // The close is the first field in this mode. A 0 against the previous 10 is also a fall of 100%,
  // so the order of the checks decides which box appears.
  f.Field("0");
  ASSERT_TRUE(f.RunsDry([&] { DailyUpdate(f.app); }));
  EXPECT_NE(BoxLine(f, 2).find("NO ZERO VALUES"), std::string::npos) << f.Dump();
}

TEST(TickexUpdate, AnAcceptedCloseWarningInCloseOnlyCompletesTheForm) {
  UpdateFixture f(EntryCloseOnly);
  f.ToForm();
  f.Field("12");
  // 12 is 20% above the previous close of 10, so a warning comes up. Enter accepts it, and as the
  // close is the only field, the next key already answers the final confirmation.
  f.input().Key(keys::Enter).Key('a').Key(keys::Esc);
  DailyUpdate(f.app);
  EXPECT_FLOAT_EQ(f.Day99().close, 12);
}

TEST(TickexUpdate, ChangeItPostsUnderTheNewDateAndKeepsIt) {
  UpdateFixture f(EntryCloseOnly);
  f.input().Key('m').Key(keys::Enter).Key('a').Key('c');
  // Month, day and year are separate fields, and the a confirms the date before the price form
  // opens. The new date must be later than the stored day, or the posting would be refused.
  f.Field("05").Field("06").Field("94");
  f.input().Key('a');
  f.Field("10.1");
  f.input().Key('a').Key(keys::Esc);
  DailyUpdate(f.app);
  EXPECT_EQ(f.Day99().date, "05/06/94");
  // The changed date also replaces the trading date held by the application.
  EXPECT_EQ(f.app.tradingDate(), "05/06/94");

  // A four-digit year is the year meant.
  UpdateFixture h(EntryCloseOnly);
  h.input().Key('m').Key(keys::Enter).Key('a').Key('c');
  h.Field("05").Field("06").Field("1994");
  h.input().Key('a');
  h.Field("10.1");
  h.input().Key('a').Key(keys::Esc);
  DailyUpdate(h.app);
  EXPECT_EQ(h.Day99().date, "05/06/94");

  UpdateFixture g(EntryCloseOnly);
  // Leaving the date entry does not leave the update: the price form follows and the posting uses
  // the unchanged trading date.
  g.input().Key('m').Key(keys::Enter).Key('a').Key('c').Key(keys::Esc);  // leave the date module
  g.Field("10.1");
  g.input().Key('a').Key(keys::Esc);
  DailyUpdate(g.app);
  EXPECT_EQ(g.Day99().date, "04/01/93");
}

TEST(TickexUpdate, AShortPriceFileGivesAMessageNotACrash) {
  UpdateFixture f;
  // A stock's window is 100 price records, so a file cut to 50 ends in the middle of it. The copy
  // for comparison is taken after the cut, because the failed read must leave the short file as it
  // is.
  f.dir.Write("stock.dat", f.dir.Read("stock.dat").substr(0, 50 * PriceRecordSize));
  const std::string before = f.Files();
  f.input().Key('m').Key(keys::Enter).Key('a');
  ASSERT_TRUE(f.RunsDry([&] { DailyUpdate(f.app); }));
  EXPECT_NE(f.Dump().find("cannot be read"), std::string::npos) << f.Dump();
  EXPECT_EQ(f.Files(), before);
}

TEST(TickexUpdate, ImportHandsOverToTheImporter) {
  UpdateFixture f;
  f.input().Key('i');
  // Returns true when a program has been started, against false when the user leaves with Esc. The
  // fixture records the start, so it can be checked here.
  EXPECT_TRUE(DailyUpdate(f.app));
  ASSERT_EQ(f.dos.starts.size(), 1u);
  EXPECT_EQ(f.dos.starts[0].name, "quotefeed");
}

TEST(TickexUpdate, AFieldPassedWithDownIsCheckedWhenTheFormEnds) {
  UpdateFixture f;
  f.ToForm();
  // High typed and passed with Down, low above it, then close and volume.
  f.input().Type("10.2").Key(keys::Down).Type("10.3").Key(keys::Down).Type("10").Key(keys::Down);
  // Enter in the last field ends the form, and only then is the low of 10.3 compared with the high
  // of 10.2. Checks made only on Enter in each field would let this pair through.
  f.Field("5");
  ASSERT_TRUE(f.RunsDry([&] { DailyUpdate(f.app); }));
  EXPECT_NE(BoxLine(f, 1).find("LOW GREATER THAN HIGH"), std::string::npos) << f.Dump();
}

TEST(TickexUpdate, TheCurrentButtonOfEachBoxIsTheOneThatStandsOut) {
  using testsupport::ShownButton;
  const std::vector<ShownButton> method = {{12, "Manual Entry"}, {12, "Import ASCII File"}};
  const std::vector<ShownButton> confirm = {{18, "Accept"}, {18, "Cancel"}, {18, "Retry"}};
  const std::vector<ShownButton> date = {{14, "Keep It"}, {14, "Change It"}};
  const std::vector<ShownButton> warning = {{16, "Accept"}, {16, "Redo"}};
  // The button list is held by reference, so the vectors above must outlive the table. The current
  // button is counted from 1.
  struct Case {
    const char* name;
    std::vector<int> keys;
    bool toWarning;
    const std::vector<ShownButton>& buttons;
    int current;
    std::uint8_t plain;
  };
  // Serves only to look up colours for the table, which is built before the fixture of any run
  // exists.
  UpdateFixture palette;
  const Case cases[] = {
      {"loading method", {}, false, method, 1, 241},
      {"loading method moved", {keys::Tab}, false, method, 2, 241},
      {"confirm", {'m', keys::Enter}, false, confirm, 1, 63},
      {"confirm moved", {'m', keys::Enter, keys::Tab, keys::Tab}, false, confirm, 3, 63},
      {"date box", {'m', keys::Enter, 'a'}, false, date, 1, palette.app.Colour(4, 7)},
      {"date box moved", {'m', keys::Enter, 'a', keys::Tab}, false, date, 2, palette.app.Colour(4, 7)},
      {"5% warning", {}, true, warning, 1, palette.app.Colour(14, 6)},
      {"5% warning moved", {keys::Tab}, true, warning, 2, palette.app.Colour(14, 6)},
  };
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (const Case& c : cases) {
      UpdateFixture f;
      f.face.display.depth = depth;
      // The keys that bring up the warning have to come before the case's own, so that a Tab moves
      // within the warning and not on an earlier screen.
      if (c.toWarning) f.ToForm().Type("10.5").Key(keys::Enter);
      for (int key : c.keys) f.input().Key(key);
      ASSERT_TRUE(f.RunsDry([&] { DailyUpdate(f.app); })) << c.name;
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, c.buttons, c.current, c.plain))
          << c.name << ", depth " << static_cast<int>(depth);
    }
}

TEST(TickexUpdate, ADayOnOrBeforeTheNewestStoredOneIsRefusedNamingItAndNothingIsWritten) {
  // ACME's newest day is 03/15/92. Kept as the trading date (the same day,
  // or one before it) or typed with Change It, such a day would stand as
  // day 99 after a later one.
  struct Case {
    const char* name;
    const char* tradingDate;
    std::vector<std::string> changedTo;  // Change It's month, day, year; Keep It when empty
    const char* shown;
  };
  // The year has to count first: compared as text, 12/31/91 would come after 03/15/92 and be let
  // through. The same day is refused as well, so a day cannot be posted twice from here.
  const Case cases[] = {
      {"kept, the same day", "03/15/92", {}, "03/15/1992"},
      {"kept, a day before", "01/02/92", {}, "01/02/1992"},
      {"kept, a year before", "12/31/91", {}, "12/31/1991"},
      {"changed to a day before", "04/01/93", {"03", "14", "1992"}, "03/14/1992"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateFixture f(EntryCloseOnly);
    f.app.tradingDate() = c.tradingDate;
    const std::string before = f.Files();
    f.input().Key('m').Key(keys::Enter).Key('a').Key(c.changedTo.empty() ? 'k' : 'c');
    for (const std::string& part : c.changedTo) f.Field(part);
    // A changed date has its own confirmation, and the check comes after it. Keep It goes to the
    // check directly.
    if (!c.changedTo.empty()) f.input().Key('a');
    ASSERT_TRUE(f.RunsDry([&] { DailyUpdate(f.app); }));
    const std::string screen = f.Dump();
    EXPECT_NE(screen.find("DAY NOT POSTED"), std::string::npos) << screen;
    EXPECT_NE(screen.find(std::string("The posting date ") + c.shown), std::string::npos) << screen;
    // Both dates are shown with four-digit years, though the files keep two.
    EXPECT_NE(screen.find(" is not after 03/15/1992, the newest"), std::string::npos) << screen;
    EXPECT_NE(screen.find("day stored for ACME"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Posting ACME stock"), std::string::npos) << "no price form for a day refused";
    EXPECT_EQ(f.face.display.beeps, 1);
    EXPECT_EQ(f.Files(), before);
  }

  // After the box the date is asked again: a later day is posted as day 99
  // after the stored one.
  UpdateFixture f(EntryCloseOnly);
  f.app.tradingDate() = "03/15/92";
  // Keeps the date that is refused, closes the box with Enter, and then chooses Change It in the
  // date box that has come back.
  f.input().Key('m').Key(keys::Enter).Key('a').Key('k').Key(keys::Enter).Key('c');
  f.Field("03").Field("16").Field("92");
  f.input().Key('a');
  f.Field("10.1");
  f.input().Key('a').Key(keys::Esc);
  DailyUpdate(f.app);
  EXPECT_EQ(f.Day99().date, "03/16/92");
  // The earlier day has moved from slot 99 to 98, so the two days stand in date order.
  EXPECT_EQ(TrimRight(f.Window(1)[98].date), "03/15/92");
  EXPECT_FLOAT_EQ(f.Day99().close, 10.1f);
}

}  // namespace
}  // namespace stock::fixtures

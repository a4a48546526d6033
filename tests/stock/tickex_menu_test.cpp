// The tracker's main screen: the menu's arrow rules and letters, the grid of
// last closes, the colours from the hand-over block, and program starts.
#include <gtest/gtest.h>

#include "stock/common/stock_handover.h"
#include "stock/tickex/tracker_commands.h"
#include "tests/stock/tickex_fixture.h"
#include "tests/support/golden_screen.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

// Screen place of each item's highlighted label (menu window interior from
// column 2, line 18).
struct LabelPlace {
  // Screen column and line of the label's opening bracket, both counted from 1.
  int column, line;
  // The highlighted item is spelled in capitals as well as coloured, so the text alone tells which
  // item is current.
  const char* highlighted;
  const char* normal;
};
// Entry 0 is a blank filler, so an item's number is its index. Items run down the columns: 1 to 4,
// 5 to 8, 9 to 12, then 13 and 14 in a shorter last column whose second item stands on the bottom
// line.
const LabelPlace kLabels[15] = {
    {},
    {5, 19, "(A)DD A STOCK", "(A)dd a Stock"},
    {5, 20, "(C)HANGE THE DATE", "(C)hange the Date"},
    {5, 21, "(D)ELETE A STOCK", "(D)elete a Stock"},
    {5, 22, "(E)DIT HISTORY", "(E)dit History"},
    {25, 19, "(G)RAPH A STOCK", "(G)raph a Stock"},
    {25, 20, "(I)NDICATOR CHANGE", "(I)ndicator Change"},
    {25, 21, "(M)ODIFY DEFAULTS", "(M)odify Defaults"},
    {25, 22, "(P)RINT TRADING SHEET", "(P)rint Trading Sheet"},
    {49, 19, "(Q)UIT", "(Q)uit"},
    {49, 20, "(R)ECALC. INDEX", "(R)ecalc. Index"},
    {49, 21, "(S)PLIT STOCK", "(S)plit Stock"},
    {49, 22, "(U)PDATE STOCK", "(U)pdate Stock"},
    {69, 19, "(N)EW NAME", "(N)ew Name"},
    {69, 22, "(B)EGIN", "(B)egin"},
};

struct ArrowCase {
  const char* name;  // the case's name in the test list
  // Keys are pressed from item 1, where the menu opens.
  std::vector<int> keys;
  int expected;
};
// GoogleTest lists a case with its parameter printed: the name, not its bytes.
void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.name; }

class MenuArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(MenuArrows, MoveTheHighlightByTheMenuRules) {
  TickexFixture f;
  for (int k : GetParam().keys) f.input().Key(k);
  // The keys run out with the menu still waiting, so the control and the colours read below are
  // those of the final highlight.
  ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
  int item = GetParam().expected;
  EXPECT_EQ(f.app.kit().CurrentControl(), item);
  const LabelPlace& p = kLabels[item];
  EXPECT_EQ(f.TextAt(p.column, p.line, static_cast<int>(std::string(p.highlighted).size())), p.highlighted)
      << f.Dump();
  EXPECT_EQ(f.AttrAt(p.column, p.line), 0x34);  // F4 + B3
  // When the highlight has moved on, item 1 must be back in its normal spelling; when it is itself
  // the current item, the capitals are right.
  if (item != 1) {
    EXPECT_EQ(f.TextAt(5, 19, 13), "(A)dd a Stock") << "item 1 keeps its normal label";
  }
}

// n presses from item 1 end on item n + 1, so Downs(9) reaches item 10.
std::vector<int> Downs(int n) { return std::vector<int>(static_cast<size_t>(n), keys::Down); }
// The first list is taken by value and extended, which leaves the caller's own list as it was.
std::vector<int> Then(std::vector<int> a, std::initializer_list<int> b) {
  a.insert(a.end(), b);
  return a;
}

// Left and Right move by 4 where such an item exists. From 1, three Rights give 5, 9 and 13, and
// item 10 goes to 14, but 11 and 12 would need 15 and 16 and stay put; Left from 4 would be 0 and
// stays too. Up and Down wrap between 1 and 14. The last argument turns each case's name into part
// of the test's name, so names must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, MenuArrows,
    ::testing::Values(ArrowCase{"NoKeyStaysOnTheFirst", {}, 1}, ArrowCase{"RightGoesToTheNextColumn", {keys::Right}, 5},
                      ArrowCase{"ThreeRightsReachTheLastColumn", {keys::Right, keys::Right, keys::Right}, 13},
                      ArrowCase{"RightFromItem10GoesTo14", Then(Downs(9), {keys::Right}), 14},
                      ArrowCase{"RightFromItem11Stays", Then(Downs(10), {keys::Right}), 11},
                      ArrowCase{"RightFromItem12Stays", Then(Downs(11), {keys::Right}), 12},
                      ArrowCase{"LeftInTheFirstColumnStays", {keys::Left}, 1},
                      ArrowCase{"LeftFromItem4Stays", {keys::Down, keys::Down, keys::Down, keys::Left}, 4},
                      ArrowCase{"LeftGoesBackAColumn", {keys::Right, keys::Right, keys::Left}, 5},
                      ArrowCase{"UpFromTheFirstWrapsToTheLast", {keys::Up}, 14},
                      ArrowCase{"DownFromTheLastWrapsToTheFirst", Then(Downs(13), {keys::Down}), 1}),
    [](const ::testing::TestParamInfo<ArrowCase>& c) { return std::string(c.param.name); });

TEST(TickexMenu, WholeScreenMatchesItsGoldenDump) {
  TickexFixture f;
  f.Put("ZED", {13, 12, 12.5, 100});
  f.Put("ACME", {12, 11, 12, 100});
  // A fixed trading date keeps the clock out of the dump. The stocks are added out of alphabetical
  // order on purpose of the sorted grid.
  f.app.handover.tradingDate = "07/04/93";
  ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
  EXPECT_TRUE(testsupport::MatchesGolden(f.face.kit.Screen(), "tickex_main_menu"));
}

TEST(TickexMenu, EscAndQuitEndAtOnceOnAClearedScreen) {
  // The casts give the list a single type; a mix of character and key constants could not be
  // deduced for the loop.
  for (int key : {int(keys::Esc), int('q'), int('Q')}) {
    TickexFixture f;
    f.input().Key(key);
    EXPECT_EQ(TrackerMenu(f.app), TickexExit::Quit);
    EXPECT_EQ(f.TextAt(1, 1, 80), std::string(80, ' '));
    // 0x07 is light grey on black, the plain text colour, so the cleared screen carries none of
    // the menu's colours.
    EXPECT_EQ(f.AttrAt(1, 1), 0x07);
    EXPECT_TRUE(f.dos.starts.empty());
  }
}

TEST(TickexMenu, LowerCaseLettersSelectAndEnterRunsTheHighlightedItem) {
  // Both ways of choosing are covered: letters in either case, and Enter on the highlighted item.
  // Three Downs reach item 4, Edit History, and one Up wraps to item 14, Begin.
  struct Case {
    std::vector<int> keys;
    const char* program;
  } cases[] = {{{'b'}, "folio"},      {{'e'}, "tickedit"}, {{'M'}, "PRESETS"}, {{'p'}, "tickprint"},
               {{'s'}, "HALVER"},     {{keys::Down, keys::Down, keys::Down, keys::Enter}, "tickedit"},
               {{keys::Up, keys::Enter}, "folio"}};
  for (const Case& c : cases) {
    TickexFixture f;
    for (int k : c.keys) f.input().Key(k);
    EXPECT_EQ(TrackerMenu(f.app), TickexExit::StartedProgram);
    // This has to be an ASSERT: with no start recorded, reading starts[0] would run off an empty
    // list.
    ASSERT_EQ(f.dos.starts.size(), 1u);
    EXPECT_EQ(f.dos.starts[0].name, c.program);
  }
}

TEST(TickexMenu, AClickOnTheBeginButtonStartsTheManager) {
  TickexFixture f;
  // Column 70 is the second character of the label that begins at column 69, so the click lands
  // inside the button and not on its edge.
  f.input().Click(70, 22);
  EXPECT_EQ(TrackerMenu(f.app), TickexExit::StartedProgram);
  ASSERT_EQ(f.dos.starts.size(), 1u);
  EXPECT_EQ(f.dos.starts[0].name, "folio");
}

TEST(TickexMenu, BeginHandsOverTheStocksTheDateAndTheDataDirectory) {
  TickexFixture f;
  f.Put("ZED", {13, 12, 12.5, 100});
  f.Put("ACME", {12, 11, 12, 100});
  f.app.handover.tradingDate = "07/04/93";
  f.input().Key('B');
  EXPECT_EQ(TrackerMenu(f.app), TickexExit::StartedProgram);
  ASSERT_EQ(f.dos.starts.size(), 1u);
  StockHandover h;
  // The block is read back with the routine that reads a hand-over, so the test covers the bytes
  // passed on and not just the app's own fields.
  ASSERT_TRUE(DeserializeHandover(f.dos.starts[0].block, h));
  EXPECT_EQ(h.count, 2);
  EXPECT_EQ(h.names[1], "ACME");
  EXPECT_EQ(h.names[2], "ZED");
  // Names are handed over in alphabetical order while records keep the order of adding. ACME is
  // first in the list but was added second, so its header record is 2. A program that took the
  // list place for the record number would open ZED.
  EXPECT_EQ(h.headerRecords[1], 2);
  EXPECT_EQ(h.lastCloses[1], FixedAmount::FromWhole(12));
  EXPECT_EQ(h.lastCloses[2], FixedAmount::FromDouble(12.5));
  EXPECT_EQ(h.tradingDate, "07/04/93");
  EXPECT_EQ(h.inDataDirectory, 1);
}

TEST(TickexMenu, AMissingOutsideProgramIsReportedAndTheMenuComesBack) {
  {
    TickexFixture f;
    f.dos.startFails = true;
    f.input().Key('e');
    // The first run stops on the message to read it. The second, below, sends the same key and
    // then Enter to close the message, and 'q' must find the menu working again.
    ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
    EXPECT_NE(f.Dump().find("The program \"tickedit\" is not installed."), std::string::npos) << f.Dump();
  }
  TickexFixture f;
  f.dos.startFails = true;
  f.input().Key('e').Key(keys::Enter).Key('q');
  EXPECT_EQ(TrackerMenu(f.app), TickexExit::Quit);
  // The failed attempt is recorded as a start, and one entry shows that it was not tried again.
  EXPECT_EQ(f.dos.starts.size(), 1u);
}

TEST(TickexMenu, TheTitleShowsTheSystemDateWhenNoneWasHandedOver) {
  TickexFixture f;
  ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
  EXPECT_EQ(f.TextAt(21, 2, 25), "TRADING DATE BEING USED -");
  EXPECT_EQ(f.TextAt(47, 2, 8), "12/20/26");
  EXPECT_EQ(f.AttrAt(47, 2), 0x1C);  // F12 + B1
  // The date is written into the hand-over as well as shown, so a program started from here gets
  // the same one.
  EXPECT_EQ(f.app.handover.tradingDate, "12/20/26");
}

TEST(TickexGrid, AnEmptyListLeavesEveryCellBlank) {
  TickexFixture f;
  ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
  // These are the lines inside the grid's frame, and the 78 columns run from 2 to 79.
  for (int line = 5; line <= 15; ++line) EXPECT_EQ(f.TextAt(2, line, 78), std::string(78, ' ')) << line;
}

TEST(TickexGrid, LastClosesLineUpOnTheirDecimalPoint) {
  TickexFixture f;
  f.Put("A1", {13, 12, 12.5, 1});
  f.Put("A2", {13, 11, 12, 1});
  f.Put("A3", {1, .25, .5, 1});
  f.Put("A4", {200, 100, 123.4567f, 1});
  f.Put("A5", {8, 7, 7.75, 1});
  ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
  // Cell c of a row: name at window column 19(c-1)+2, the point at 19(c-1)+14
  // (screen columns are two more), a whole number from 19(c-1)+11.
  EXPECT_EQ(f.TextAt(4, 5, 2), "A1");
  // The point of cell 1 belongs at window column 14, screen column 16. The text starts at 13 with
  // a blank, then 1 and 2 at 14 and 15, and the point at 16.
  EXPECT_EQ(f.TextAt(13, 5, 5), " 12.5");
  EXPECT_EQ(f.TextAt(23, 5, 2), "A2");
  // A whole number shows no point but keeps its place: 1 and 2 stand at 33 and 34, and column 35,
  // where the point would be, is blank.
  EXPECT_EQ(f.TextAt(32, 5, 4), " 12 ");
  // A close below 1 has no leading zero, so the point at column 54 is its first character.
  EXPECT_EQ(f.TextAt(53, 5, 3), " .5");
  EXPECT_EQ(f.TextAt(69, 5, 9), " 123.4567");
  EXPECT_EQ(f.TextAt(4, 6, 2), "A5");  // slot 5 opens the second row
  EXPECT_EQ(f.TextAt(14, 6, 5), " 7.75");
  EXPECT_EQ(f.AttrAt(4, 5), 0x31);  // F1 + B3
}

// A close whose decimal point would fall on the name moves right past it,
// within its cell; names and closes both show whole.
TEST(TickexGrid, LongNamesAndClosesBothShowWhole) {
  TickexFixture f;
  f.Put("DEMO CHIPS", {13, 12, 12.375f, 1});
  f.Put("NINE CHARS", {200, 100, 123.4567f, 1});
  f.Put("SHORT", {2000, 1000, 1234.5f, 1});
  f.Put("TEN LETTER", {5000, 4000, 4321.125f, 1});
  ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
  // Screen columns are window columns + 2: the cells start at 2, 21, 40, 59.
  EXPECT_EQ(f.TextAt(4, 5, 18), "DEMO CHIPS 12.375 ");
  // The name fills columns 23 to 32. With its point at 35 the close would begin at 32, on the
  // name's last letter, so it begins at 34 after one blank. Name, blank and eight characters of
  // close use up all 19 columns of the cell.
  EXPECT_EQ(f.TextAt(23, 5, 19), "NINE CHARS 123.4567") << f.Dump();
  EXPECT_EQ(f.TextAt(42, 5, 17), "SHORT   1234.5   ") << "where it fits, the point stays at its column";
  EXPECT_EQ(f.TextAt(61, 5, 19), "TEN LETTER 4321.125");
}

TEST(TickexGrid, ColoursComeFromTheHandedOverPalette) {
  TickexFixture f;
  f.Put("A1", {13, 12, 12.5, 1});
  // Entries 0 to 15 are foregrounds, reversed here, and 16 to 31 are backgrounds, kept already
  // multiplied by 16. Foreground 1 becomes 14, and background 3 becomes 16 * 4 = 64, so the cell's
  // attribute is their sum, 78. The remainder by 8 keeps backgrounds within 0 to 7.
  for (int i = 0; i < 16; ++i) {
    f.app.handover.palette[static_cast<size_t>(i)] = static_cast<std::int16_t>(15 - i);
    f.app.handover.palette[static_cast<size_t>(16 + i)] = static_cast<std::int16_t>(16 * ((i + 1) % 8));
  }
  ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
  EXPECT_EQ(f.AttrAt(4, 5), 14 + 16 * 4);   // F1 + B3 of this palette
  EXPECT_EQ(f.AttrAt(47, 2), 3 + 16 * 2);   // F12 + B1
}

TEST(TickexMenu, UnreadableStockFilesGiveAMessageAndAClearEnd) {
  TickexFixture f;
  f.dir.Write("stock.idx", " 5 \r\n");  // names a record stock.hdr does not hold
  // Enter closes the message; the menu then ends with DataError instead of opening on a list it
  // could not read.
  f.input().Key(keys::Enter);
  EXPECT_EQ(TrackerMenu(f.app), TickexExit::DataError);
  EXPECT_TRUE(f.dos.starts.empty());
}

TEST(TickexMenu, StockFilesThatDisagreeAreNamedAndNothingIsWritten) {
  // stock.idx lists one of the two stocks: an Add would write over the other.
  TickexFixture f;
  f.Put("ACME", DayEntry{11, 9, 10, 500});
  f.Put("BETA", DayEntry{21, 19, 20, 500});
  f.dir.Write("stock.idx", " 1 \r\n");
  // The header file is saved as it stands before the run, so that the last check can compare it
  // byte for byte.
  const std::string header = f.dir.Read("stock.hdr");
  EXPECT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
  EXPECT_NE(f.face.Dump().find("stock.hdr record 2 (BETA) holds a stock that stock.idx"), std::string::npos)
      << f.face.Dump();
  // The first run ended while the message was waiting. This one closes it and shows the result,
  // and the two together must leave both files untouched.
  f.input().Key(keys::Enter);
  EXPECT_EQ(TrackerMenu(f.app), TickexExit::DataError);
  EXPECT_EQ(f.dir.Read("stock.idx"), " 1 \r\n");
  EXPECT_EQ(f.dir.Read("stock.hdr"), header);
}

TEST(TickexMenu, ADateSetFromTheMenuShowsInTheTitle) {
  TickexFixture f;
  // 'c' opens the date module from the menu, and its 'a' returns there, so the title is drawn
  // again with the new date.
  f.input().Key('c').Type("03").Key(keys::Enter).Type("15").Key(keys::Enter).Type("92").Key(keys::Enter).Key('a');
  ASSERT_TRUE(f.RunsDry([&] { TrackerMenu(f.app); }));
  EXPECT_EQ(f.TextAt(47, 2, 8), "03/15/92");
}

}  // namespace
}  // namespace stock::fixtures

namespace stock::fixtures {
namespace {

// The command table drives the menu: every entry runs something, is chosen
// by the letter its caption shows in brackets, and no two share a letter.
TEST(TickexMenuTable, EveryCommandHasAHandlerAndItsOwnBracketedLetter) {
  std::span<const TrackerCommand> commands = TrackerCommands();
  ASSERT_EQ(commands.size(), 14u);
  std::string letters;
  for (const TrackerCommand& c : commands) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_NE(c.run, nullptr);
    // The caption must hold the letter in brackets exactly as the table spells it, which is a
    // capital, as in "(A)dd a Stock".
    EXPECT_NE(c.caption.find(std::string("(") + c.letter + ")"), std::string_view::npos) << c.caption;
    // The search comes before the letter is added; the other way round each letter would find
    // itself.
    EXPECT_EQ(letters.find(c.letter), std::string::npos) << "letter used twice";
    letters += c.letter;
  }
  // Command numbers count from 1 and match the menu's item numbers, so Quit is 9 and Begin is 14.
  // That leaves 0 free to mean an unknown name.
  EXPECT_EQ(TrackerCommandNumber("Quit"), 9);
  EXPECT_EQ(TrackerCommandNumber("Begin"), 14);
  EXPECT_EQ(TrackerCommandNumber("NoSuchCommand"), 0);
}

// On a read-only folder exactly the commands the table marks as writing are
// refused; the others run (here: each starts its program or shows its screen).
TEST(TickexMenuTable, ReadOnlyRefusalsFollowTheTable) {
  for (const TrackerCommand& c : TrackerCommands()) {
    // Quit ends the menu at once and leaves no screen to judge.
    if (c.name == "Quit") continue;
    SCOPED_TRACE(std::string(c.name));
    TickexFixture f;
    f.Put("ACME", DayEntry{11, 9, 10, 500});
    // The stock is stored first, because Put has to write to the files.
    f.app.db.SetReadOnly("the data folder cannot be written");
    f.input().Key(c.letter);
    // The result is not checked, since it differs by command: one that starts a program returns by
    // itself, while the others wait for a key.
    f.RunsDry([&] { TrackerMenu(f.app); });
    // The comparison works both ways: a writing command must show the refusal, and one not marked
    // as writing must not.
    EXPECT_EQ(f.Shows(" READ-ONLY "), c.writes) << f.Dump();
  }
}

}  // namespace
}  // namespace stock::fixtures

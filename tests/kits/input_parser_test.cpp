/*
 * Feeds raw terminal bytes to InputParser and compares the events it hands back, each turned into
 * a short text by Describe. Time is a plain number of milliseconds passed to Feed and Expire, so
 * no test has to sleep: bytes that may start a sequence stay pending until a deadline, and Expire
 * then settles them. The tables that give whole inputs go through ParseAll, which takes a fresh
 * parser for each row, so what one row teaches the parser about Alt can't change the next. The
 * other tests call Feed, Expire, Take and Deadline themselves, because there the order and the
 * times are what is checked.
 */
#include "kits/terminal/input_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kits/window_kit/keys.h"

namespace {

namespace keys = kit::keys;
using Kind = kit::InputEvent::Kind;
using term::InputParser;

// One event as text, so a table row and a failure both read plainly.
std::string Describe(const kit::InputEvent& e) {
  switch (e.kind) {
    case Kind::Key: return "key " + std::to_string(e.key);
    // Buttons count from 1 here while the SGR reports count from 0: the report "<2;80;25M" reads
    // "down 3 80,25", column before line.
    case Kind::MouseDown: return "down " + std::to_string(e.button) + " " +
                                 std::to_string(e.column) + "," + std::to_string(e.line);
    case Kind::MouseUp: return "up " + std::to_string(e.button) + " " +
                               std::to_string(e.column) + "," + std::to_string(e.line);
    // The button of a move is the one held during the drag: code 32 is the motion flag plus button
    // 0, and reads "move 1".
    case Kind::MouseMove: return "move " + std::to_string(e.button) + " " +
                                 std::to_string(e.column) + "," + std::to_string(e.line);
    case Kind::WheelUp: return "wheel up " + std::to_string(e.column) + "," + std::to_string(e.line);
    case Kind::WheelDown: return "wheel down " + std::to_string(e.column) + "," + std::to_string(e.line);
  }
  // Reached only by a kind without a case above. No table expects "?", so such an event fails its
  // row instead of passing unseen.
  return "?";
}

// Must stay the same text as the Key case of Describe, since the expected lists are built with it.
std::string Key(int code) { return "key " + std::to_string(code); }

// Empties the parser's queue, so a second call on the same parser returns only what was fed in
// between.
std::vector<std::string> TakeAll(InputParser& parser) {
  std::vector<std::string> out;
  while (auto e = parser.Take()) out.push_back(Describe(*e));
  return out;
}

// Feeds the bytes in one read, then lets the wait for a started sequence run out.
std::vector<std::string> ParseAll(const std::string& bytes) {
  InputParser parser;
  parser.Feed(bytes, 1000);
  // Expiring exactly at the deadline is enough; the wait counts as over at that millisecond, not
  // one later.
  parser.Expire(1000 + InputParser::kSequenceWaitMs);
  // EXPECT and not ASSERT, which can't be used in a function that returns a value. The events are
  // still returned and compared after a failure here.
  EXPECT_FALSE(parser.Deadline().has_value()) << "bytes left waiting";
  return TakeAll(parser);
}

struct Case {
  const char* name;
  // A std::string and not a char pointer, so that a row can hold a zero byte by giving its length.
  std::string bytes;
  std::vector<std::string> events;
};

TEST(InputParser, TranslatesByteSequencesToEvents) {
  // Literals such as "\x1b" "F" are split because a hex escape swallows every hex digit after it.
  // SGR codes add flags to the button: 80 is wheel up (64) plus the Ctrl flag (16). X10 reports
  // add 32 to each of three bytes, so wheel down at 10,3 is sent as 97, 42, 35. An X10 release has
  // code 3 for whichever button it was; the expected "up 3" is the button of the press before it.
  const std::vector<Case> cases = {
      {"printable text", "aZ 9~", {Key('a'), Key('Z'), Key(' '), Key('9'), Key('~')}},
      {"enter as CR and LF", "\r\n", {Key(keys::Enter), Key(keys::Enter)}},
      {"backspace as DEL and BS", "\x7f\x08", {Key(keys::Backspace), Key(keys::Backspace)}},
      {"tab and shift-tab", "\t\x1b[Z", {Key(keys::Tab), Key(keys::ShiftTab)}},
      {"control letters pass, NUL dropped", std::string("\x01\x00\x19", 3), {Key(1), Key(25)}},
      {"lone esc", "\x1b", {Key(keys::Esc)}},
      {"arrows, normal mode", "\x1b[A\x1b[B\x1b[C\x1b[D",
       {Key(keys::Up), Key(keys::Down), Key(keys::Right), Key(keys::Left)}},
      {"arrows, application mode", "\x1bOA\x1bOB\x1bOC\x1bOD",
       {Key(keys::Up), Key(keys::Down), Key(keys::Right), Key(keys::Left)}},
      {"arrow with modifier", "\x1b[1;5C", {Key(keys::Right)}},
      {"home and end, every form", "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {Key(keys::Home), Key(keys::End), Key(keys::Home), Key(keys::End), Key(keys::Home),
        Key(keys::End), Key(keys::Home), Key(keys::End)}},
      {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {Key(keys::Insert), Key(keys::Delete), Key(keys::PgUp), Key(keys::PgDn)}},
      {"F1-F4 as SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS",
       {Key(keys::F1), Key(keys::F2), Key(keys::F3), Key(keys::F4)}},
      {"F1-F10 as tilde numbers",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {Key(keys::F1), Key(keys::F2), Key(keys::F3), Key(keys::F4), Key(keys::F5), Key(keys::F6),
        Key(keys::F7), Key(keys::F8), Key(keys::F9), Key(keys::F10)}},
      {"linux console F1 and F5", "\x1b[[A\x1b[[E", {Key(keys::F1), Key(keys::F5)}},
      {"shift-F1 forms", "\x1b[1;2P\x1bO2P", {Key(keys::F1), Key(keys::F1)}},
      {"keypad enter", "\x1bOM", {Key(keys::Enter)}},
      {"alt+letter either case", "\x1bx\x1b" "F", {Key(keys::Alt('x')), Key(keys::Alt('f'))}},
      {"alt+O alone after the wait", "\x1bO", {Key(keys::Alt('O'))}},
      {"alt+digit has no key", "\x1b" "1a", {Key('a')}},
      {"alt+cursor key as ESC ESC [", "\x1b\x1b[A", {Key(keys::Up)}},
      {"esc twice", "\x1b\x1b", {Key(keys::Esc), Key(keys::Esc)}},
      {"unknown sequences vanish", "\x1b[99~\x1b[?1;2c\x1b[I" "b", {Key('b')}},
      {"broken CSI keeps the byte that broke it", "\x1b[1\r", {Key(keys::Enter)}},
      {"CSI cut short by the wait", "\x1b[1;", {}},
      {"sgr mouse left press and release", "\x1b[<0;12;5M\x1b[<0;12;5m",
       {"down 1 12,5", "up 1 12,5"}},
      {"sgr mouse middle and right", "\x1b[<1;1;1M\x1b[<2;80;25M", {"down 2 1,1", "down 3 80,25"}},
      {"sgr mouse with modifiers", "\x1b[<16;3;4M", {"down 1 3,4"}},
      {"sgr wheel up and down, no click", "\x1b[<64;3;4M\x1b[<65;3;4M", {"wheel up 3,4", "wheel down 3,4"}},
      {"sgr wheel with a modifier, sideways ignored", "\x1b[<80;5;6M\x1b[<66;5;6M\x1b[<67;5;6M", {"wheel up 5,6"}},
      // Seen: one notch of the wheel comes as two reports from alacritty and
      // three from foot, in one read.
      {"a notch as alacritty sends it", "\x1b[<65;12;12M\x1b[<65;12;12M", {"wheel down 12,12", "wheel down 12,12"}},
      {"a notch as foot sends it", "\x1b[<64;31;11M\x1b[<64;31;11M\x1b[<64;31;11M",
       {"wheel up 31,11", "wheel up 31,11", "wheel up 31,11"}},
      {"x10 wheel down", std::string("\x1b[M") + char(32 + 65) + char(32 + 10) + char(32 + 3), {"wheel down 10,3"}},
      {"sgr drag", "\x1b[<32;7;8M", {"move 1 7,8"}},
      {"sgr zero coordinate ignored", "\x1b[<0;0;5M", {}},
      {"x10 mouse press and release",
       std::string("\x1b[M") + char(32 + 2) + char(32 + 10) + char(32 + 3) + "\x1b[M" +
           char(32 + 3) + char(32 + 10) + char(32 + 3),
       {"down 3 10,3", "up 3 10,3"}},
      {"utf-8 box and letters to code page 437, once Alt is known to come as ESC",
       "\x1b[?1036;1$y\xe2\x94\x80\xc3\xa9\xc2\xbd\xe2\x88\x9a",
       {Key(0xC4), Key(0x82), Key(0xAB), Key(0xFB)}},
      {"utf-8 without a code page byte dropped", "\xe2\x82\xac" "c", {Key('c')}},
      {"invalid utf-8 dropped", "\xff\x80\xe2\x94(", {Key('(')}},
      {"four-byte utf-8 dropped", "\xf0\x9f\x98\x80" "d", {Key('d')}},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the name tells which row failed.
  for (const auto& c : cases) EXPECT_EQ(ParseAll(c.bytes), c.events) << c.name;
}

// Alt+F, the main screen's one keyboard hint, as each terminal sends it with
// its default settings (and in the other forms it may be set up to use).
TEST(InputParser, AltLetterInTheFormsTerminalsSend) {
  // The terminal name only labels a failure; the expected event is the same for every form.
  struct Form {
    const char* terminal;
    std::string bytes;
  };
  // The letter f is 0x66, or 102. Setting bit 7 gives 0xE6, which as U+00E6 is the two bytes C3 A6
  // in UTF-8. In the numbered forms 102 is the letter and 3 the modifier, 1 plus 2 for Alt. A
  // capital F gives 0xC6 in the same way and must end as the same key.
  const std::vector<Form> forms = {
      {"xterm with metaSendsEscape, which the face switches on", "\x1b" "f"},
      {"xterm's default in UTF-8: U+00E6", "\xc3\xa6"},
      {"xterm's default outside UTF-8: one byte 0xE6", "\xe6"},
      {"gnome-terminal and other VTE terminals", "\x1b" "f"},
      {"konsole", "\x1b" "f"},
      {"kitty, legacy keys", "\x1b" "f"},
      {"kitty, its keyboard protocol (CSI u)", "\x1b[102;3u"},
      {"alacritty", "\x1b" "f"},
      {"foot", "\x1b" "f"},
      {"xterm or foot with modifyOtherKeys", "\x1b[27;3;102~"},
      {"tmux", "\x1b" "f"},
      {"tmux with extended keys", "\x1b[102;3u"},
      {"screen", "\x1b" "f"},
      // Seen: tmux and screen pass on what the terminal around them sends,
      // here a default xterm's U+00E6 (neither forwards metaSendsEscape).
      {"tmux inside a default xterm", "\xc3\xa6"},
      {"screen inside a default xterm", "\xc3\xa6"},
      {"Alt+Shift+F in xterm's default: U+00C6", "\xc3\x86"},
      {"Alt+Shift+F as ESC F", "\x1b" "F"},
  };
  for (const Form& form : forms)
    EXPECT_EQ(ParseAll(form.bytes), std::vector<std::string>{Key(keys::Alt('f'))}) << form.terminal;
}

TEST(InputParser, EightBitAltFormsCoverEveryLetterAndLeaveTheRestAlone) {
  // The range is the small letters with bit 7 set, so even the division sign U+00F7 is Alt+W.
  // U+00E0 lies one below it and stays text, code page byte 0x85. In CSI u the modifier is 1 plus
  // flags, Shift 1, Alt 2 and Ctrl 4: "97;5u" is Ctrl+A, key 1.
  const std::vector<Case> cases = {
      {"U+00E1 to U+00FA are Alt+A to Alt+Z", "\xc3\xa1\xc3\xb7\xc3\xba",
       {Key(keys::Alt('a')), Key(keys::Alt('w')), Key(keys::Alt('z'))}},
      {"one byte followed by a plain letter", "\xe6x", {Key(keys::Alt('f')), Key('x')}},
      {"Latin-1 signs that are no Alt+letter keep their code page byte", "\xc2\xbd\xc3\xa0",
       {Key(0xAB), Key(0x85)}},
      {"CSI u: plain, shifted and control letters, Enter, Esc, Tab",
       "\x1b[97u\x1b[97;2u\x1b[97;5u\x1b[13u\x1b[27u\x1b[9;2u",
       {Key('a'), Key('A'), Key(1), Key(keys::Enter), Key(keys::Esc), Key(keys::ShiftTab)}},
      {"Alt with a digit has no key in any form", "\x1b[49;3u\x1b[27;3;49~", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseAll(c.bytes), c.events) << c.name;
}

TEST(InputParser, AccentedLettersAreTextOnceTheTerminalSaysAltComesAsEsc) {
  InputParser parser;
  // U+00E9 less bit 7 is 0x69, the letter i, so before any answer from the terminal it reads as
  // Alt+I.
  parser.Feed("\xc3\xa9", 0);
  EXPECT_EQ(TakeAll(parser), std::vector<std::string>{Key(keys::Alt('i'))});
  EXPECT_FALSE(parser.AltSendsEscape());
  // The answer to the face's mode query: metaSendsEscape (1036) is set.
  parser.Feed("\x1b[?1036;1$y\xc3\xa9\x1b" "f", 1);
  // The answer counts at once, for the bytes behind it in the same read, and makes no event
  // itself: the list below holds only the accented letter and Alt+F.
  EXPECT_TRUE(parser.AltSendsEscape());
  EXPECT_EQ(TakeAll(parser), (std::vector<std::string>{Key(0x82), Key(keys::Alt('f'))}));

  InputParser refused;  // 2: the mode is known but reset
  // A reset mode must leave the parser as it was at the start, with U+00E6 still taken for Alt+F.
  refused.Feed("\x1b[?1036;2$y\xc3\xa6", 0);
  EXPECT_FALSE(refused.AltSendsEscape());
  EXPECT_EQ(TakeAll(refused), std::vector<std::string>{Key(keys::Alt('f'))});
}

// A read may end anywhere, even between the two bytes of U+00E6, so the first byte must stay
// pending until the second has come.
TEST(InputParser, SequencesSplitAcrossReadsStillParse) {
  const std::vector<Case> cases = {
      {"csi", "\x1b[21~", {Key(keys::F10)}},
      {"ss3", "\x1bOP", {Key(keys::F1)}},
      {"sgr mouse", "\x1b[<2;40;20m", {"up 3 40,20"}},
      {"utf-8", "\xe2\x95\x94", {Key(0xC9)}},
      {"alt", "\x1bq", {Key(keys::Alt('q'))}},
      {"alt as U+00E6", "\xc3\xa6", {Key(keys::Alt('f'))}},
  };
  for (const auto& c : cases) {
    InputParser parser;
    std::int64_t now = 0;
    for (char byte : c.bytes) {
      parser.Feed(std::string(1, byte), now);
      // The wait has to start again with each byte. For the five bytes of F10 the last one comes
      // four of these steps after the first, well past a single wait counted from the start.
      now += InputParser::kSequenceWaitMs - 1;  // each byte comes just in time
      parser.Expire(now);
    }
    EXPECT_EQ(TakeAll(parser), c.events) << c.name;
    // A finished sequence must clear its deadline, or the caller would wake up for nothing.
    EXPECT_FALSE(parser.Deadline().has_value()) << c.name;
  }
}

TEST(InputParser, LoneEscWaitsOnlyForTheShortDeadline) {
  InputParser parser;
  parser.Feed("\x1b", 500);
  // ASSERT, because the next line reads the value of the optional.
  ASSERT_TRUE(parser.Deadline().has_value());
  EXPECT_EQ(*parser.Deadline(), 500 + InputParser::kSequenceWaitMs);
  EXPECT_LE(InputParser::kSequenceWaitMs, 50);  // quicker than a user can see

  // One millisecond early must decide nothing, and the exact deadline below must decide Esc;
  // together they pin the edge.
  parser.Expire(*parser.Deadline() - 1);
  EXPECT_FALSE(parser.HasEvent()) << "Esc decided before its wait was over";
  parser.Expire(*parser.Deadline());
  EXPECT_EQ(TakeAll(parser), std::vector<std::string>{Key(keys::Esc)});
  EXPECT_FALSE(parser.Deadline().has_value());

  // A letter after the wait is a letter of its own, not Alt + letter.
  parser.Feed("\x1b", 1000);
  // Esc is settled here before the letter is fed. Fed within the wait, the same two bytes would be
  // Alt+X.
  parser.Expire(1000 + InputParser::kSequenceWaitMs);
  parser.Feed("x", 1100);
  EXPECT_EQ(TakeAll(parser), (std::vector<std::string>{Key(keys::Esc), Key('x')}));
}

TEST(InputParser, NothingWaitsWithoutAStartedSequence) {
  InputParser parser;
  parser.Feed("abc\x1b[A", 0);
  EXPECT_FALSE(parser.Deadline().has_value());
  // Three letters and one Up: the final A closes the arrow sequence, so its Esc is not left
  // waiting.
  EXPECT_EQ(TakeAll(parser).size(), 4u);
}

TEST(InputParser, OverlongSequenceIsDropped) {
  InputParser parser;
  parser.Feed("\x1b[" + std::string(InputParser::kMaxSequence + 10, '1'), 0);
  // The sequence is given up by its length alone, without a call to Expire. The digits beyond the
  // limit go with it: the only event at the end is z.
  EXPECT_FALSE(parser.Deadline().has_value());
  parser.Feed("z", 1);
  EXPECT_EQ(TakeAll(parser), std::vector<std::string>{Key('z')});
}

TEST(InputParser, RandomBytesNeverStallOrCrash) {
  // The seed is fixed and the generator's sequence is set by the standard, so a failing run can be
  // repeated.
  std::mt19937 random(12345);
  // Bytes weighted towards the ones that start and continue sequences.
  const std::string interesting = "\x1b[O<;0123456789~MmABCDHFPZ\xc3\xe2\x94\x80\r\x7f";
  InputParser parser;
  std::int64_t now = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string chunk;
    int length = static_cast<int>(random() % 8) + 1;
    for (int i = 0; i < length; ++i) {
      // About half the bytes come from the list and half from the full range 0 to 255, so both
      // near-complete sequences and plain rubbish turn up.
      chunk.push_back(random() % 2 ? interesting[random() % interesting.size()]
                                   : static_cast<char>(random() % 256));
    }
    parser.Feed(chunk, now);
    // The clock moves 0 to 39 ms between chunks, so sequences are continued after gaps of
    // different lengths.
    now += static_cast<std::int64_t>(random() % 40);
    parser.Expire(now);
    while (auto e = parser.Take()) {
      if (e->kind == Kind::Key) {
        // Key 0 must not come out, as a NUL is dropped; mouse positions start at 1, so a zero
        // coordinate may not pass either.
        ASSERT_GT(e->key, 0);
      } else {
        ASSERT_GE(e->column, 1);
        ASSERT_GE(e->line, 1);
      }
    }
    if (auto deadline = parser.Deadline()) {
      // A deadline further off than one wait would leave the caller sleeping on a pending sequence
      // for too long.
      ASSERT_LE(*deadline - now, InputParser::kSequenceWaitMs);
    }
  }
  // Once the wait runs out nothing is left over, and plain text comes through again.
  parser.Expire(now + InputParser::kSequenceWaitMs);
  EXPECT_FALSE(parser.Deadline().has_value());
  // Throws away what the last Expire settled, such as a lone Esc, so that the list below holds
  // only the new text.
  while (parser.Take()) {
  }
  parser.Feed("ok", now + 100);
  EXPECT_EQ(TakeAll(parser), (std::vector<std::string>{Key('o'), Key('k')}));
}

}  // namespace

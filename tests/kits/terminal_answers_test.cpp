// The start-up questions and what the answers say: taken out of the input
// by the parser (never keys), noted in the one record the face, the colour
// codes and the pictures read, and carried to the next program.
#include "kits/terminal/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/terminal/cell_look.h"
#include "kits/terminal/input_parser.h"
#include "kits/terminal/terminal_caps.h"
#include "kits/window_kit/keys.h"

namespace {

// Feeds the bytes to a parser that expects answers; returns the keys as numbers.
std::vector<int> KeysOf(term::InputParser& parser, const std::string& bytes) {
  parser.Feed(bytes, 1000);
  parser.Expire(1000 + term::InputParser::kSequenceWaitMs);
  std::vector<int> keys;
  while (auto e = parser.Take()) keys.push_back(e->kind == kit::InputEvent::Kind::Key ? e->key : -1);
  return keys;
}

// What the answers say, however many of the questions the terminal knows.
TEST(TerminalAnswers, SayWhatTheTerminalShows) {
  struct Case {
    const char* terminal;
    std::string replies;
    bool direct, kitty, sixel;
    int maxWidth, maxHeight, pixelWidth, pixelHeight;
  };
  const std::vector<Case> cases = {
      // xterm: the largest allowed first, then the current limit, which
      // follows the window and would not do after a resize.
      {"xterm -ti vt340", "\x1bP1$r0;48:2::1:2:3m\x1b\\\x1b[?2;0;1000;1000S\x1b[?2;0;600;468S\x1b[4;468;600t"
       "\x1b[?63;1;2;4;6;9;15;22c", true, false, true, 1000, 1000, 600, 468},
      {"only the current limit known", "\x1b[?2;3S\x1b[?2;0;800;480S\x1b[?62;4c", false, false, true, 800, 480, 0, 0},
      {"kitty, semicolons in the colour", "\x1bP1$r48;2;1;2;3m\x1b\\\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, true, false,
       0, 0, 0, 0},
      {"WezTerm: both", "\x1b_Gi=31;OK\x1b\\\x1b[?65;4;6;18;22c", false, true, true, 0, 0, 0, 0},
      {"a protocol error is no picture", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;22c", false, false, false, 0, 0, 0, 0},
      {"the colour came back as the nearest of 256", "\x1bP1$r0;48;5;16m\x1b\\\x1b[?64;1;2;6c", false, false, false, 0,
       0, 0, 0},
      {"DECRQSS refused", "\x1bP0$r\x1b\\\x1b[?65;1;9c", false, false, false, 0, 0, 0, 0},
      {"4 as the class is not a feature", "\x1b[?4;6c", false, false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    term::InputParser parser;
    parser.ExpectAnswers();
    EXPECT_EQ(KeysOf(parser, c.replies), std::vector<int>{}) << c.terminal << ": no answer is a key";
    const term::TerminalAnswers& a = parser.Answers();
    EXPECT_TRUE(a.answered) << c.terminal;
    EXPECT_EQ(a.directColour, c.direct) << c.terminal;
    EXPECT_EQ(a.kitty, c.kitty) << c.terminal;
    EXPECT_EQ(a.sixel, c.sixel) << c.terminal;
    EXPECT_EQ(a.sixelMaxWidth, c.maxWidth) << c.terminal;
    EXPECT_EQ(a.sixelMaxHeight, c.maxHeight) << c.terminal;
    EXPECT_EQ(a.pixelWidth, c.pixelWidth) << c.terminal;
    EXPECT_EQ(a.pixelHeight, c.pixelHeight) << c.terminal;
  }
}

// Keys typed while the terminal answers are keys, whole and in order: text,
// cursor and function keys, Alt + letter, a lone Esc at the end. Once the
// last answer has come, ESC P is Alt+P again.
TEST(TerminalAnswers, KeysTypedMeanwhileStayKeys) {
  namespace keys = kit::keys;
  term::InputParser parser;
  parser.ExpectAnswers();
  parser.Feed("ab\x1b[A\x1b_Gi=31;OK\x1b\\s\x1b" "f", 1000);
  parser.Feed("\x1b[?2;0;1000;1000S\x1bOP\x1bP1$r0m\x1b\\", 1001);
  EXPECT_EQ(KeysOf(parser, "\x1b[?62;4c\x1b[6~z\x1bP"),
            (std::vector<int>{'a', 'b', keys::Up, 's', keys::Alt('f'), keys::F1, keys::PgDn, 'z', keys::Alt('P')}));
  EXPECT_TRUE(parser.Answers().kitty);
  EXPECT_TRUE(parser.Answers().sixel);
  EXPECT_EQ(parser.Answers().sixelMaxWidth, 1000);
  // Without the questions asked the parser reads ESC P as before, and a
  // sixel limit never becomes F4.
  term::InputParser fresh;
  EXPECT_EQ(KeysOf(fresh, "\x1bP\x1b[?2;0;10;10S"), std::vector<int>{keys::Alt('P')});
}

TEST(TerminalAnswers, TheQuestionsEndWithTheOneEveryTerminalAnswers) {
  term::QuestionsFor which;
  which.pixelSize = true;
  const std::string asked = term::StartupQuestions(which);
  for (const char* question : {"\x1b[48;2;1;2;3m\x1bP$qm\x1b\\", "\x1b_G", "\x1b[?2;4;0S", "\x1b[14t"})
    EXPECT_NE(asked.find(question), std::string::npos) << question;
  EXPECT_EQ(asked.substr(asked.size() - 7), "\x1b[c\x1b[0m") << "the attributes the colour question set are reset";
  which.kitty = false;
  which.pixelSize = false;
  const std::string inTmux = term::StartupQuestions(which);
  EXPECT_EQ(inTmux.find("\x1b_G"), std::string::npos) << "not asked inside tmux";
  EXPECT_EQ(inTmux.find("\x1b[14t"), std::string::npos) << "not asked when the kernel knows the pixels";
}

TEST(TerminalAnswers, GoToTheNextProgramAsOneLine) {
  term::TerminalAnswers a;
  a.answered = a.directColour = a.sixel = true;
  a.sixelMaxWidth = 1000;
  a.sixelMaxHeight = 800;
  a.pixelWidth = 1200;
  a.pixelHeight = 700;
  a.sixelReplies = 2;
  const std::optional<term::TerminalAnswers> back = term::AnswersFromText(term::AnswersText(a));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, a);
  for (const char* broken : {"", "1;1;1", "2;1;1;0;0;0;0;0;0;0", "1;1;1;0;0;0;0;0;0;x", "1;7;0;0;0;0;0;0;0;0"})
    EXPECT_FALSE(term::AnswersFromText(broken).has_value()) << broken;
}

// Which codes the PC colours go out in, from what terminfo, the environment
// and the answers say.
TEST(TerminalAnswers, ChooseTheColourCodes) {
  using term::ColourCodes;
  struct Case {
    const char* what;
    int colours;
    bool named, answered, own, ansi;
    term::ColourDepth depth;
    ColourCodes codes;
  } cases[] = {
      {"COLORTERM=truecolor", 256, true, false, false, true, term::ColourDepth::Sixteen, ColourCodes::Direct},
      {"the colour read back", 8, false, true, false, true, term::ColourDepth::Sixteen, ColourCodes::Direct},
      {"xterm-256color", 256, false, false, false, true, term::ColourDepth::Sixteen, ColourCodes::Palette256},
      {"xterm", 8, false, false, false, true, term::ColourDepth::Sixteen, ColourCodes::Ansi},
      {"own palette kept", 256, true, true, true, true, term::ColourDepth::Sixteen, ColourCodes::Ansi},
      {"eight colours", 256, true, false, false, true, term::ColourDepth::Eight, ColourCodes::Ansi},
      {"no usual sequences", 256, true, false, false, false, term::ColourDepth::Sixteen, ColourCodes::Ansi},
  };
  for (const Case& c : cases) {
    term::TerminalCaps caps;
    caps.colours = c.colours;
    caps.directColourNamed = c.named;
    caps.answers.directColour = c.answered;
    caps.ownPalette = c.own;
    caps.ansi = c.ansi;
    caps.depth = c.depth;
    EXPECT_EQ(term::ColourCodesFor(caps), c.codes) << c.what;
  }
}

// The nearest fixed entries of the 256 colours, worked out by hand from the
// cube levels 0, 95, 135, 175, 215, 255 and the greys 8 + 10 n (232 + n).
TEST(TerminalAnswers, ThePcColoursAmongTheFixed256) {
  // Curses order: black, red, green, brown, blue, magenta, cyan, grey, then bright.
  // AA (170) is nearest 175 (level 3), 55 (85) nearest 95 (level 1); the
  // greys AAAAAA and 555555 are nearest 168 (248) and 88 (240).
  const int expected[16] = {16, 124, 34, 130, 19, 127, 37, 248, 240, 203, 83, 227, 63, 207, 87, 231};
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(term::Palette256Of(colour), expected[colour]) << "colour " << colour;
  EXPECT_EQ(term::RgbOf(3).green, 0x55) << "brown, not dark yellow";
}

}  // namespace

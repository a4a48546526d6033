#pragma once
// What the terminal says of itself. At start-up the face asks every
// question at once, ahead of the first frame, and does not wait: the
// answers come back among the keys, where the input parser takes them out
// (InputParser::Answers) and the face reads them as they come. The device
// attributes go last, as every terminal answers them: their reply ends the
// round trip. The questions:
//   - direct colour: a colour is set as 24-bit RGB and read back (DECRQSS);
//     a terminal that keeps it takes direct colour;
//   - the graphics protocol of kitty-like terminals (not inside tmux or
//     screen, which take the question for a window title);
//   - the sixel graphics limit (XTSMGRAPHICS): the largest picture allowed,
//     then the current limit for a terminal that knows only that;
//   - the text area in pixels (CSI 14 t) when the kernel does not know it;
//   - the device attributes, which list sixel graphics (4).
#include <optional>
#include <string>
#include <string_view>

namespace term {

struct TerminalAnswers {
  bool answered = false;      // the device attributes reply came
  bool directColour = false;  // the 24-bit colour was read back
  bool kitty = false;         // the graphics protocol query was answered OK
  bool sixel = false;         // the device attributes list sixel graphics
  int sixelMaxWidth = 0;      // the largest sixel picture allowed; 0 unknown
  int sixelMaxHeight = 0;
  int pixelWidth = 0;  // the text area in pixels; 0 unknown
  int pixelHeight = 0;
  int sixelReplies = 0;  // XTSMGRAPHICS replies so far (the first one wins)
  bool operator==(const TerminalAnswers&) const = default;
};

struct QuestionsFor {
  bool kitty = true;       // not inside a multiplexer
  bool pixelSize = false;  // when the kernel does not know the window's pixels
};

// The questions, in the order the terminal answers them; the attributes
// are reset at the end, as the colour question sets one.
std::string StartupQuestions(const QuestionsFor& which);

// Takes one whole sequence the terminal sent (CSI ..., or an ESC P / ESC _ /
// ESC ] string with its terminator). True when it answers one of the
// questions (and is then no key); its content is noted in `answers`.
bool NoteAnswer(std::string_view sequence, TerminalAnswers& answers);

// The answers as one line for the next program of the suite, which then
// asks nothing, and back; nothing for a text that is not such a line.
std::string AnswersText(const TerminalAnswers& answers);
std::optional<TerminalAnswers> AnswersFromText(std::string_view text);

}  // namespace term

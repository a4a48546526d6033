#pragma once
// Asking the terminal what pictures it can show, in one round trip: the
// graphics protocol query of kitty-like terminals, the sixel graphics limit
// (XTSMGRAPHICS), the window's size in pixels when the kernel does not know
// it, and last the device attributes, which every terminal answers and whose
// reply ends the wait. Keys the user types meanwhile are not replies: they
// are handed back in order, to be read as input.
#include <string>
#include <string_view>

namespace gfx {

struct GraphicsAnswers {
  bool answered = false;  // the device attributes reply came
  bool kitty = false;     // the graphics protocol query was answered OK
  bool sixel = false;     // the device attributes list sixel graphics (4)
  int sixelMaxWidth = 0;  // the largest sixel picture allowed (XTSMGRAPHICS); 0 unknown
  int sixelMaxHeight = 0;
  int pixelWidth = 0;  // the text area in pixels (CSI 14 t); 0 unknown
  int pixelHeight = 0;
};

// Which questions to ask besides the device attributes.
struct GraphicsQuestionsFor {
  bool kitty = true;       // not inside tmux or screen, which take the question for a window title
  bool pixelSize = false;  // when the kernel does not know the window's pixels
};

// The questions, in the order the terminal answers them.
std::string GraphicsQuestions(const GraphicsQuestionsFor& which);

// Sorts the bytes that come back into replies and other input. Pure: fed
// bytes, it keeps what the replies say and what else came.
class GraphicsReplyReader {
 public:
  // True once the device attributes reply, the last one, has come.
  bool Feed(std::string_view bytes);
  // No more bytes will come: a sequence cut short is input after all.
  void Finish();
  const GraphicsAnswers& Answers() const { return answers_; }
  // Bytes that were no reply (keys, mouse reports, other answers), in the
  // order they came, whole sequences kept together.
  const std::string& OtherInput() const { return other_; }

 private:
  void Reply(std::string_view sequence);

  enum class State { Ground, Escape, Csi, String, StringEscape };
  State state_ = State::Ground;
  std::string sequence_;
  GraphicsAnswers answers_;
  int sixelReplies_ = 0;
  std::string other_;
};

// Sends the questions on outFd and reads the replies from inFd (a terminal
// in raw mode) until the device attributes reply comes or timeoutMs pass.
// Other bytes read go to `otherInput`.
GraphicsAnswers ProbeTerminalGraphics(int inFd, int outFd, int timeoutMs, const GraphicsQuestionsFor& which,
                                      std::string& otherInput);

}  // namespace gfx

#include "kits/graphics/terminal/graphics_probe.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "kits/dos/file_io.h"

namespace gfx {
namespace {

constexpr char kEsc = '\x1b';
// A reply longer than this is not one of ours.
constexpr std::size_t kLongestReply = 256;

// The numbers of a parameter text such as "?62;4;6" (a leading marker is
// skipped; a missing number reads as 0).
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  std::size_t at = 0;
  if (at < text.size() && (text[at] < '0' || text[at] > '9') && text[at] != ';') ++at;
  int value = 0;
  for (; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == ';') {
      numbers.push_back(value);
      value = 0;
    } else if (text[at] >= '0' && text[at] <= '9') {
      value = std::min(value * 10 + (text[at] - '0'), 1000000);
    }
  }
  return numbers;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string GraphicsQuestions(const GraphicsQuestionsFor& which) {
  std::string questions;
  if (which.kitty) questions += "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";  // a one-pixel query picture
  // XTSMGRAPHICS: the largest sixel picture allowed, then the current
  // limit (which follows the window) for a terminal that knows only that.
  questions += "\x1b[?2;4;0S\x1b[?2;1;0S";
  if (which.pixelSize) questions += "\x1b[14t";    // the text area in pixels
  questions += "\x1b[c";                            // device attributes, answered by every terminal
  return questions;
}

void GraphicsReplyReader::Reply(std::string_view sequence) {
  if (StartsWith(sequence, "\x1b_")) {
    // An application string: the graphics protocol's answer, or nothing of ours.
    if (StartsWith(sequence, "\x1b_G") && sequence.find(";OK") != std::string_view::npos) answers_.kitty = true;
    return;
  }
  if (!StartsWith(sequence, "\x1b[")) return;  // device control and other strings: not asked for
  const char final = sequence.back();
  const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  if (final == 'c' && StartsWith(parameters, "?")) {
    const std::vector<int> numbers = Numbers(parameters);
    // The first number is the terminal's class; the features follow.
    answers_.sixel = std::find(numbers.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(numbers.size())),
                               numbers.end(), 4) != numbers.end();
    answers_.answered = true;
    return;
  }
  if (final == 'S' && StartsWith(parameters, "?")) {
    // ? 2 ; status ; width ; height S, status 0 for success: first the
    // largest allowed, then the current limit, taken only without the first.
    const std::vector<int> numbers = Numbers(parameters);
    if (numbers.empty() || numbers[0] != 2) return;
    const bool first = sixelReplies_++ == 0;
    if (numbers.size() == 4 && numbers[1] == 0 && numbers[2] > 0 && numbers[3] > 0 &&
        (first || answers_.sixelMaxWidth == 0)) {
      answers_.sixelMaxWidth = numbers[2];
      answers_.sixelMaxHeight = numbers[3];
    }
    return;
  }
  if (final == 't' && StartsWith(parameters, "4;")) {
    // 4 ; height ; width t.
    const std::vector<int> numbers = Numbers(parameters);
    if (numbers.size() == 3 && numbers[1] > 0 && numbers[2] > 0) {
      answers_.pixelHeight = numbers[1];
      answers_.pixelWidth = numbers[2];
    }
    return;
  }
  other_ += sequence;  // a key, a mouse report, an answer for someone else
}

bool GraphicsReplyReader::Feed(std::string_view bytes) {
  for (char byte : bytes) {
    switch (state_) {
      case State::Ground:
        if (byte == kEsc) {
          state_ = State::Escape;
          sequence_.assign(1, byte);
        } else {
          other_.push_back(byte);
        }
        break;
      case State::Escape:
        if (byte == kEsc) {
          other_ += sequence_;  // Esc pressed: the next ESC starts afresh
          break;
        }
        sequence_.push_back(byte);
        if (byte == '[') {
          state_ = State::Csi;
        } else if (byte == '_' || byte == 'P' || byte == ']') {
          state_ = State::String;
        } else {
          other_ += sequence_;  // Alt + key and the like
          state_ = State::Ground;
        }
        break;
      case State::Csi:
        sequence_.push_back(byte);
        if (byte >= 0x40 && byte <= 0x7E) {
          Reply(sequence_);
          state_ = State::Ground;
        } else if (sequence_.size() > kLongestReply) {
          other_ += sequence_;
          state_ = State::Ground;
        }
        break;
      case State::String:
        sequence_.push_back(byte);
        if (byte == kEsc) {
          state_ = State::StringEscape;
        } else if (byte == '\a') {
          Reply(sequence_);
          state_ = State::Ground;
        } else if (sequence_.size() > kLongestReply) {
          state_ = State::Ground;  // nothing of ours is this long: dropped
        }
        break;
      case State::StringEscape:
        sequence_.push_back(byte);
        if (byte == '\\') {
          Reply(sequence_);
          state_ = State::Ground;
        } else {
          state_ = State::String;
        }
        break;
    }
  }
  return answers_.answered;
}

void GraphicsReplyReader::Finish() {
  if (state_ == State::Escape || state_ == State::Csi) other_ += sequence_;
  state_ = State::Ground;
  sequence_.clear();
}

GraphicsAnswers ProbeTerminalGraphics(int inFd, int outFd, int timeoutMs, const GraphicsQuestionsFor& which,
                                      std::string& otherInput) {
  using Clock = std::chrono::steady_clock;
  GraphicsReplyReader reader;
  const std::string text = GraphicsQuestions(which);
  if (dos::WriteAll(outFd, text.data(), text.size(), dos::WhenFull::GiveUp) != 0) return {};
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  bool done = false;
  while (!done) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd waitFor{inFd, POLLIN, 0};
    const int ready = ::poll(&waitFor, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char bytes[1024];
    const ssize_t got = ::read(inFd, bytes, sizeof bytes);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;
    done = reader.Feed(std::string_view(bytes, static_cast<std::size_t>(got)));
  }
  reader.Finish();
  otherInput += reader.OtherInput();
  return reader.Answers();
}

}  // namespace gfx

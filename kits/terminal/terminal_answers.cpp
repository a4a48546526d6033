#include "kits/terminal/terminal_answers.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace term {
namespace {

// A colour no program sets by chance, to be read back.
constexpr char kDirectColourProbe[] = "\x1b[48;2;1;2;3m";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The numbers of a parameter text such as "?62;4;6" (a leading marker is
// skipped; a missing number reads as 0; ':' separates like ';').
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  std::size_t at = 0;
  if (at < text.size() && (text[at] < '0' || text[at] > '9') && text[at] != ';' && text[at] != ':') ++at;
  int value = 0;
  for (; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == ';' || text[at] == ':') {
      numbers.push_back(value);
      value = 0;
    } else if (text[at] >= '0' && text[at] <= '9') {
      value = std::min(value * 10 + (text[at] - '0'), 1000000);
    }
  }
  return numbers;
}

// The body of an ESC P / ESC _ / ESC ] string: without its introducer and
// its terminator (ESC \ or BEL).
std::string_view StringBody(std::string_view sequence) {
  std::string_view body = sequence.substr(2);
  if (!body.empty() && body.back() == '\a') body.remove_suffix(1);
  else if (body.size() >= 2 && body.substr(body.size() - 2) == "\x1b\\") body.remove_suffix(2);
  return body;
}

// DECRQSS's reply for the attributes: "1 $ r" and the attributes in force,
// where the colour set reads back as 48;2;1;2;3 or 48:2::1:2:3.
bool ReadsBackDirectColour(std::string_view body) {
  if (!StartsWith(body, "1$r")) return false;
  const std::vector<int> n = Numbers(body.substr(3));
  for (std::size_t i = 0; i + 1 < n.size(); ++i) {
    if (n[i] != 48 || n[i + 1] != 2) continue;
    // With colons an empty colour space number may stand before the values.
    for (const std::size_t rgb : {i + 2, i + 3})
      if (rgb + 2 < n.size() && n[rgb] == 1 && n[rgb + 1] == 2 && n[rgb + 2] == 3) return true;
  }
  return false;
}

}  // namespace

std::string StartupQuestions(const QuestionsFor& which) {
  std::string questions = kDirectColourProbe;
  questions += "\x1bP$qm\x1b\\";  // DECRQSS: which attributes are in force
  if (which.kitty) questions += "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";  // a one-pixel query picture
  questions += "\x1b[?2;4;0S\x1b[?2;1;0S";
  if (which.pixelSize) questions += "\x1b[14t";
  questions += "\x1b[c";
  questions += "\x1b[0m";
  return questions;
}

bool NoteAnswer(std::string_view sequence, TerminalAnswers& answers) {
  if (StartsWith(sequence, "\x1b_")) {
    // An application string: the graphics protocol's answer, or nothing of ours.
    if (!StartsWith(sequence, "\x1b_G")) return false;
    if (sequence.find(";OK") != std::string_view::npos) answers.kitty = true;
    return true;
  }
  if (StartsWith(sequence, "\x1bP")) {
    const std::string_view body = StringBody(sequence);
    if (!StartsWith(body, "1$r") && !StartsWith(body, "0$r")) return false;
    if (ReadsBackDirectColour(body)) answers.directColour = true;
    return true;
  }
  if (!StartsWith(sequence, "\x1b[") || sequence.size() < 3) return false;
  const char final = sequence.back();
  const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  if (final == 'c' && StartsWith(parameters, "?")) {
    const std::vector<int> numbers = Numbers(parameters);
    // The first number is the terminal's class; the features follow.
    answers.sixel = numbers.size() > 1 && std::find(numbers.begin() + 1, numbers.end(), 4) != numbers.end();
    answers.answered = true;
    return true;
  }
  if (final == 'S' && StartsWith(parameters, "?")) {
    // ? 2 ; status ; width ; height S, status 0 for success: first the
    // largest allowed, then the current limit, taken only without the first.
    const std::vector<int> numbers = Numbers(parameters);
    if (numbers.empty() || numbers[0] != 2) return true;
    const bool first = answers.sixelReplies++ == 0;
    if (numbers.size() == 4 && numbers[1] == 0 && numbers[2] > 0 && numbers[3] > 0 &&
        (first || answers.sixelMaxWidth == 0)) {
      answers.sixelMaxWidth = numbers[2];
      answers.sixelMaxHeight = numbers[3];
    }
    return true;
  }
  if (final == 't' && StartsWith(parameters, "4;")) {
    // 4 ; height ; width t.
    const std::vector<int> numbers = Numbers(parameters);
    if (numbers.size() == 3 && numbers[1] > 0 && numbers[2] > 0) {
      answers.pixelHeight = numbers[1];
      answers.pixelWidth = numbers[2];
    }
    return true;
  }
  return false;
}

std::string AnswersText(const TerminalAnswers& a) {
  char text[128];
  std::snprintf(text, sizeof text, "1;%d;%d;%d;%d;%d;%d;%d;%d;%d", a.answered, a.directColour, a.kitty, a.sixel,
                a.sixelMaxWidth, a.sixelMaxHeight, a.pixelWidth, a.pixelHeight, a.sixelReplies);
  return text;
}

std::optional<TerminalAnswers> AnswersFromText(std::string_view text) {
  for (const char c : text)
    if ((c < '0' || c > '9') && c != ';') return std::nullopt;
  const std::vector<int> n = Numbers(text);
  if (n.size() != 10 || n[0] != 1) return std::nullopt;
  for (std::size_t i = 1; i <= 4; ++i)
    if (n[i] > 1) return std::nullopt;
  TerminalAnswers a;
  a.answered = n[1] != 0;
  a.directColour = n[2] != 0;
  a.kitty = n[3] != 0;
  a.sixel = n[4] != 0;
  a.sixelMaxWidth = n[5];
  a.sixelMaxHeight = n[6];
  a.pixelWidth = n[7];
  a.pixelHeight = n[8];
  a.sixelReplies = n[9];
  return a;
}

}  // namespace term

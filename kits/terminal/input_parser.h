#pragma once
// Turns the bytes a terminal sends into window kit events: keys (ASCII,
// control keys, the PC codes of extended keys, Alt + letter), xterm mouse
// reports and UTF-8 text mapped onto code page 437.
//
// Alt + letter comes in several forms: ESC and the letter (most terminals,
// and xterm once its metaSendsEscape mode is on); the letter with its high
// bit set, as one byte or as the Latin-1 character in UTF-8 (xterm's
// default: Alt+F sends U+00E6); and the modified-key reports CSI 102;3u and
// CSI 27;3;102~ of terminals that encode keys that way. The parser does no I/O and
// reads no clock: the caller feeds bytes with the time they were read and,
// when the parser asks for it, tells it that time has passed. That is what
// lets a lone Esc be told apart from the start of an escape sequence or from
// Alt + letter.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "kits/terminal/terminal_answers.h"
#include "kits/window_kit/backends.h"

namespace term {

class InputParser {
 public:
  // How long a started sequence (a lone ESC above all) may wait for its next
  // byte before what has come so far is taken as it stands.
  static constexpr std::int64_t kSequenceWaitMs = 25;
  // A sequence longer than this is noise and is dropped; a string (the
  // terminal's answers of ESC P, ESC _ or ESC ]) may be longer.
  static constexpr std::size_t kMaxSequence = 64;
  static constexpr std::size_t kMaxString = 512;

  // Adds bytes read at time nowMs (milliseconds on any steady clock).
  void Feed(std::string_view bytes, std::int64_t nowMs);
  // Tells the parser no byte arrived up to nowMs: a started sequence whose
  // wait is over is resolved (a lone ESC becomes the Esc key).
  void Expire(std::int64_t nowMs);
  // When Expire should be called next, or nothing when no sequence waits.
  std::optional<std::int64_t> Deadline() const;

  bool HasEvent() const { return !events_.empty(); }

  // Whether the terminal said (in its answer to the mode query CSI ? 1036
  // $ p) that it sends Alt as ESC and the letter. Until it does, the Latin-1
  // letters U+00C1-U+00DA and U+00E1-U+00FA are taken as Alt + letter,
  // which is what such a terminal sends for them; afterwards they are the
  // characters they are.
  bool AltSendsEscape() const { return altSendsEscape_; }
  // The answers to the start-up questions (terminal_answers.h) are taken
  // out of the input, never read as keys. From ExpectAnswers until the
  // device attributes reply, ESC P, ESC _ and ESC ] start the terminal's
  // strings; at other times they are Alt + key as before.
  void ExpectAnswers() { expectingStrings_ = true; }
  const TerminalAnswers& Answers() const { return answers_; }
  void SetAnswers(const TerminalAnswers& answers) { answers_ = answers; }

  // The oldest event not yet taken, if any.
  std::optional<kit::InputEvent> Take();

 private:
  // Parses pending_ from its start; returns how many bytes were used, or 0
  // when they end in the middle of a sequence.
  std::size_t ParseOne(bool final);
  std::size_t ParseEscape(bool final);
  std::size_t ParseCsi(bool final);
  std::size_t ParseUtf8(bool final);
  std::size_t ParseString(bool final);
  void NoteReply(std::string_view sequence);
  void Drain(bool final);
  void PushKey(int key);
  void PushModifiedKey(int code, int modifiers);
  void NoteModeReport(std::string_view parameters);
  void PushWheel(int code, int column, int line);
  void PushMouse(kit::InputEvent::Kind kind, int button, int column, int line);

  std::string pending_;
  std::int64_t lastByteMs_ = 0;
  int lastButton_ = 1;
  bool altSendsEscape_ = false;  // for the old mouse reports whose release names no button
  std::deque<kit::InputEvent> events_;
  TerminalAnswers answers_;
  bool expectingStrings_ = false;
};

}  // namespace term

#include "kits/terminal/input_parser.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "kits/codepage/cp437.h"
#include "kits/window_kit/keys.h"

namespace term {
namespace {

namespace keys = kit::keys;

constexpr char kEsc = 0x1B;

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The letter of an eight-bit Alt + letter form (the letter with bit 7 set),
// or 0.
char EightBitAltLetter(char32_t c) {
  if (c < 0x80 || c > 0xFF || !IsLetter(static_cast<unsigned char>(c & 0x7F))) return 0;
  return static_cast<char>(c & 0x7F);
}
bool IsParameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// The letter finals shared by the CSI and SS3 forms (cursor keys, Home/End,
// F1-F4 and the keypad Enter).
int KeyOfFinal(unsigned char final) {
  switch (final) {
    case 'A': return keys::Up;
    case 'B': return keys::Down;
    case 'C': return keys::Right;
    case 'D': return keys::Left;
    case 'H': return keys::Home;
    case 'F': return keys::End;
    case 'P': return keys::F1;
    case 'Q': return keys::F2;
    case 'R': return keys::F3;
    case 'S': return keys::F4;
    default: return 0;
  }
}

// ESC [ n ~ : the editing keys and the function keys by their number.
int KeyOfTilde(int n) {
  switch (n) {
    case 1: case 7: return keys::Home;
    case 2: return keys::Insert;
    case 3: return keys::Delete;
    case 4: case 8: return keys::End;
    case 5: return keys::PgUp;
    case 6: return keys::PgDn;
    case 11: return keys::F1;
    case 12: return keys::F2;
    case 13: return keys::F3;
    case 14: return keys::F4;
    case 15: return keys::F5;
    case 17: return keys::F6;
    case 18: return keys::F7;
    case 19: return keys::F8;
    case 20: return keys::F9;
    case 21: return keys::F10;
    default: return 0;
  }
}

// Splits "12;34;5" into numbers; a missing number reads as 0.
std::array<int, 4> Numbers(std::string_view text) {
  std::array<int, 4> out{};
  std::size_t index = 0;
  for (char c : text) {
    if (c == ';') {
      if (++index == out.size()) break;
    } else if (c >= '0' && c <= '9') {
      out[index] = std::min(out[index] * 10 + (c - '0'), 100000);
    }
  }
  return out;
}

}  // namespace

void InputParser::Feed(std::string_view bytes, std::int64_t nowMs) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastByteMs_ = nowMs;
  Drain(false);
}

void InputParser::Expire(std::int64_t nowMs) {
  if (!pending_.empty() && nowMs >= lastByteMs_ + kSequenceWaitMs) Drain(true);
}

std::optional<std::int64_t> InputParser::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastByteMs_ + kSequenceWaitMs;
}

std::optional<kit::InputEvent> InputParser::Take() {
  if (events_.empty()) return std::nullopt;
  kit::InputEvent event = events_.front();
  events_.pop_front();
  return event;
}

void InputParser::PushKey(int key) {
  kit::InputEvent event;
  event.kind = kit::InputEvent::Kind::Key;
  event.key = key;
  events_.push_back(event);
}

// Modifiers as terminals send them: 1 + (1 Shift, 2 Alt, 4 Ctrl); 0 or 1
// is none.
void InputParser::PushModifiedKey(int code, int modifiers) {
  const int held = modifiers > 0 ? modifiers - 1 : 0;
  const bool alt = held & 2, ctrl = held & 4;
  if (code <= 0 || code > 0x10FFFF) return;
  if (code < 0x80 && IsLetter(static_cast<unsigned char>(code))) {
    if (alt) PushKey(keys::Alt(static_cast<char>(code)));
    else if (ctrl) PushKey(code & 0x1F);
    else PushKey((held & 1) ? std::toupper(code) : code);
    return;
  }
  if (alt) return;  // Alt with anything but a letter has no key of its own
  switch (code) {
    case 13: PushKey(keys::Enter); return;
    case 27: PushKey(keys::Esc); return;
    case 9: PushKey((held & 1) ? keys::ShiftTab : keys::Tab); return;
    case 8: case 127: PushKey(keys::Backspace); return;
    default: break;
  }
  if (code >= 0x20 && code < 0x7F) {
    PushKey(code);
  } else if (std::uint8_t byte = codepage::Cp437ByteOf(static_cast<char32_t>(code))) {
    PushKey(byte);
  }
}

// CSI ? mode ; state $ y answers a mode query; only metaSendsEscape (1036)
// matters here: set (1) or set for good (3).
void InputParser::NoteModeReport(std::string_view parameters) {
  if (parameters.empty() || parameters[0] != '?') return;
  auto [mode, state, unused1, unused2] = Numbers(parameters.substr(1));
  (void)unused1;
  (void)unused2;
  if (mode == 1036 && (state == 1 || state == 3)) altSendsEscape_ = true;
}

// Buttons 64 and 65 (4 and 5 of the wheel): up and down; 66 and 67 turn
// sideways and mean nothing here.
void InputParser::PushWheel(int code, int column, int line) {
  if (code & 32 || (code & 3) > 1) return;
  PushMouse((code & 1) ? kit::InputEvent::Kind::WheelDown : kit::InputEvent::Kind::WheelUp, 0, column, line);
}

void InputParser::PushMouse(kit::InputEvent::Kind kind, int button, int column, int line) {
  if (column < 1 || line < 1) return;
  kit::InputEvent event;
  event.kind = kind;
  event.button = button;
  event.column = column;
  event.line = line;
  events_.push_back(event);
}

void InputParser::Drain(bool final) {
  while (!pending_.empty()) {
    std::size_t used = ParseOne(final);
    if (used == 0) {
      const bool string = expectingStrings_ && pending_.size() > 1 &&
                          (pending_[1] == 'P' || pending_[1] == '_' || pending_[1] == ']');
      if (pending_.size() <= (string ? kMaxString : kMaxSequence)) break;
      used = pending_.size();  // an endless sequence: drop it
    }
    pending_.erase(0, used);
  }
}

std::size_t InputParser::ParseOne(bool final) {
  auto byte = static_cast<unsigned char>(pending_[0]);
  if (byte == kEsc) return ParseEscape(final);
  if (byte >= 0x80) return ParseUtf8(final);
  switch (byte) {
    case 0: break;  // Ctrl+Space: nothing the programs know
    case '\r': case '\n': PushKey(keys::Enter); break;
    case 0x08: case 0x7F: PushKey(keys::Backspace); break;
    default: PushKey(byte); break;  // text, Tab, and the Ctrl+letter codes
  }
  return 1;
}

std::size_t InputParser::ParseEscape(bool final) {
  const std::size_t size = pending_.size();
  if (size == 1) {
    if (!final) return 0;
    PushKey(keys::Esc);
    return 1;
  }
  auto next = static_cast<unsigned char>(pending_[1]);
  if (next == '[') return ParseCsi(final);
  if (expectingStrings_ && (next == 'P' || next == '_' || next == ']')) return ParseString(final);
  if (next == 'O') {
    // SS3: ESC O, optional modifier digits, a letter. On its own after the
    // wait it was Alt+Shift+O.
    std::size_t i = 2;
    while (i < size && ((pending_[i] >= '0' && pending_[i] <= '9') || pending_[i] == ';')) ++i;
    if (i == size) {
      if (!final) return 0;
      if (size == 2) PushKey(keys::Alt('O'));
      return size;
    }
    auto last = static_cast<unsigned char>(pending_[i]);
    if (!IsFinal(last)) return i;  // broken sequence: drop what came before the odd byte
    if (last == 'M') {
      PushKey(keys::Enter);  // keypad Enter in application mode
    } else if (int key = KeyOfFinal(last)) {
      PushKey(key);
    }
    return i + 1;
  }
  if (next == kEsc) {
    // Some terminals send Alt + cursor key as ESC ESC [ ... : drop the Alt.
    if (size == 2 && !final) return 0;
    if (size > 2 && (pending_[2] == '[' || pending_[2] == 'O')) return 1;
    PushKey(keys::Esc);  // Esc pressed twice in quick succession
    return 1;
  }
  if (IsLetter(next)) {
    PushKey(keys::Alt(static_cast<char>(next)));
    return 2;
  }
  // Alt with a digit or sign has no key of its own: both bytes go. Alt with a
  // control key or a non-ASCII character gives that key alone.
  if (next >= 0x20 && next < 0x7F) return 2;
  return 1;
}

void InputParser::NoteReply(std::string_view sequence) {
  NoteAnswer(sequence, answers_);
  if (answers_.answered) expectingStrings_ = false;  // the last reply: nothing more is asked
}

// ESC P, ESC _ or ESC ] up to ESC \ or BEL: an answer of the terminal, never keys.
std::size_t InputParser::ParseString(bool final) {
  const std::size_t size = pending_.size();
  for (std::size_t j = 2; j < size; ++j) {
    if (pending_[j] == '\a') {
      NoteReply(std::string_view(pending_.data(), j + 1));
      return j + 1;
    }
    if (pending_[j] != kEsc) continue;
    if (j + 1 == size) break;
    if (pending_[j + 1] != '\\') return j;  // broken off: what follows is input again
    NoteReply(std::string_view(pending_.data(), j + 2));
    return j + 2;
  }
  return final ? size : 0;  // cut short: dropped once the wait is over
}

std::size_t InputParser::ParseCsi(bool final) {
  const std::size_t size = pending_.size();
  auto need = [&](std::size_t count) { return size < count; };
  if (need(3)) return final ? size : 0;

  auto third = static_cast<unsigned char>(pending_[2]);
  if (third == '[') {
    // The Linux console's F1-F5: ESC [ [ A .. E.
    if (need(4)) return final ? size : 0;
    auto letter = static_cast<unsigned char>(pending_[3]);
    if (letter >= 'A' && letter <= 'E') PushKey(keys::F1 + ((letter - 'A') << 8));
    return 4;
  }
  if (third == 'M') {
    // The old mouse report: ESC [ M, then button, column and line each + 32.
    if (need(6)) return final ? size : 0;
    int code = static_cast<unsigned char>(pending_[3]) - 32;
    int column = static_cast<unsigned char>(pending_[4]) - 32;
    int line = static_cast<unsigned char>(pending_[5]) - 32;
    if (code >= 0 && (code & 64)) {
      PushWheel(code, column, line);
    } else if (code >= 0) {
      int button = (code & 3) + 1;
      if (code & 32) {
        PushMouse(kit::InputEvent::Kind::MouseMove, button == 4 ? 0 : button, column, line);
      } else if (button == 4) {
        PushMouse(kit::InputEvent::Kind::MouseUp, lastButton_, column, line);
      } else {
        lastButton_ = button;
        PushMouse(kit::InputEvent::Kind::MouseDown, button, column, line);
      }
    }
    return 6;
  }

  std::size_t i = 2;
  while (i < size && IsParameter(static_cast<unsigned char>(pending_[i]))) ++i;
  const std::size_t parameterEnd = i;
  while (i < size && IsIntermediate(static_cast<unsigned char>(pending_[i]))) ++i;
  if (i == size) return final ? size : 0;
  auto last = static_cast<unsigned char>(pending_[i]);
  if (!IsFinal(last)) return i;  // broken sequence: drop what came before the odd byte

  std::string_view parameters(pending_.data() + 2, parameterEnd - 2);
  if (!parameters.empty() && parameters[0] == '<' && (last == 'M' || last == 'm')) {
    // SGR mouse report: ESC [ < button ; column ; line M (press) or m (release).
    auto [code, column, line, unused] = Numbers(parameters.substr(1));
    (void)unused;
    if (code & 64) {  // a wheel notch on the press; there is no release
      if (last == 'M') PushWheel(code, column, line);
    } else {
      int button = (code & 3) + 1;
      if (code & 32) {
        PushMouse(kit::InputEvent::Kind::MouseMove, button == 4 ? 0 : button, column, line);
      } else if (button != 4) {
        PushMouse(last == 'M' ? kit::InputEvent::Kind::MouseDown : kit::InputEvent::Kind::MouseUp,
                  button, column, line);
      }
    }
  } else if ((!parameters.empty() && parameters[0] == '?' && (last == 'c' || last == 'S')) ||
             (last == 't' && parameters.substr(0, 2) == "4;")) {
    // The device attributes, the sixel limit and the pixel size: answers.
    NoteReply(std::string_view(pending_.data(), i + 1));
  } else if (last == 'y' && std::string_view(pending_.data() + parameterEnd, i - parameterEnd) == "$") {
    NoteModeReport(parameters);
  } else if (last == 'u' && (parameters.empty() || parameters[0] != '?')) {
    // A key as its code and modifiers: CSI code ; modifiers u.
    auto [code, modifiers, unused1, unused2] = Numbers(parameters);
    (void)unused1;
    (void)unused2;
    PushModifiedKey(code, modifiers);
  } else if (last == '~' && Numbers(parameters)[0] == 27) {
    // xterm's modified keys: CSI 27 ; modifiers ; code ~.
    auto [unused, modifiers, code, unused2] = Numbers(parameters);
    (void)unused;
    (void)unused2;
    PushModifiedKey(code, modifiers);
  } else if (last == '~') {
    if (int key = KeyOfTilde(Numbers(parameters)[0])) PushKey(key);
  } else if (last == 'Z') {
    PushKey(keys::ShiftTab);
  } else if (int key = KeyOfFinal(last)) {
    PushKey(key);  // modifiers (ESC [ 1 ; 5 A) are not told apart
  }
  return i + 1;
}

std::size_t InputParser::ParseUtf8(bool final) {
  const std::size_t size = pending_.size();
  auto lead = static_cast<unsigned char>(pending_[0]);
  // A lead byte that starts no UTF-8 character here is the one-byte form of
  // Alt + letter (a terminal sending eight-bit meta outside UTF-8).
  auto asEightBitAlt = [&] {
    if (char letter = EightBitAltLetter(lead)) PushKey(keys::Alt(letter));
    return std::size_t{1};
  };
  std::size_t length;
  char32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return asEightBitAlt();  // a stray continuation byte or an invalid lead
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == size) {
      if (!final) return 0;
      return i == 1 ? asEightBitAlt() : size;  // cut short: drop the broken part
    }
    auto byte = static_cast<unsigned char>(pending_[i]);
    if ((byte & 0xC0) != 0x80) return i == 1 ? asEightBitAlt() : i;
    code = (code << 6) | (byte & 0x3F);
  }
  if (char letter = EightBitAltLetter(code); letter && !altSendsEscape_) {
    PushKey(keys::Alt(letter));
  } else if (std::uint8_t byte = codepage::Cp437ByteOf(code)) {
    PushKey(byte);
  }
  return length;
}

}  // namespace term

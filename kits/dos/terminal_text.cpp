/*
 * Filters text for a terminal, either in one call or as a stream. The stream's buffer gathers
 * output in `pending_` until a line end or a flush, then passes it through the filter to the
 * target. A UTF-8 sequence cut at the end waits there for its remaining bytes, and the destructor
 * writes out what is left, so the target must outlive the stream.
 */
#include "kits/dos/terminal_text.h"

namespace dos {
namespace {

// The length of the well-formed UTF-8 sequence at `at` and its code point,
// or 0 when the bytes there are no such sequence.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, point = lead & 0x1Fu, least = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, point = lead & 0x0Fu, least = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, point = lead & 0x07u, least = 0x10000;
  else return 0;
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
    point = (point << 6) | (byte(at + i) & 0x3Fu);
  }
  // The lead byte alone does not rule out overlong forms: E0 80 AF decodes to 0x2F, below the
  // 0x800 a three-byte form must reach.
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      shown += (c < 0x20 && c != '\n') || c == 0x7F ? '?' : static_cast<char>(c);
      ++at;
      continue;
    }
    char32_t point = 0;
    const std::size_t length = Utf8Sequence(text, at, point);
    if (length == 0 || (point >= 0x80 && point <= 0x9F)) {
      shown += '?';
      // A bad byte is skipped alone, so a valid character right after it survives; a C1 control
      // goes whole, as one '?'.
      at += length == 0 ? 1 : length;
      continue;
    }
    shown.append(text.substr(at, length));
    at += length;
  }
  return shown;
}

// The base is built before `buffer_` exists, so it starts with no buffer; rdbuf then sets it and
// clears the error state.
TerminalSafeStream::TerminalSafeStream(std::ostream& to) : std::ostream(nullptr), buffer_(to) { rdbuf(&buffer_); }

TerminalSafeStream::~TerminalSafeStream() { buffer_.Flush(true); }

int TerminalSafeStream::Buffer::Flush(bool all) {
  if (all) {
    to_ << TerminalSafe(pending_);  // a sequence left cut short shows as '?'
    pending_.clear();
  } else if (!pending_.empty()) {
    // A sequence cut at the end is kept for the next write to finish.
    std::size_t keep = 0;
    // Looks back for a lead byte whose sequence is unfinished: with E2 82 at the end, E2 is found
    // at back = 2 and needs 3 bytes, so 2 are kept.
    for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
      const unsigned char c = static_cast<unsigned char>(pending_[pending_.size() - back]);
      if ((c & 0xC0u) == 0xC0u) {
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (length > back) keep = back;
        break;
      }
      if ((c & 0xC0u) != 0x80u) break;
    }
    to_ << TerminalSafe(std::string_view(pending_).substr(0, pending_.size() - keep));
    pending_.erase(0, pending_.size() - keep);
  }
  to_.flush();
  return to_ ? 0 : -1;
}

TerminalSafeStream::Buffer::int_type TerminalSafeStream::Buffer::overflow(int_type c) {
  // An eof argument carries no character, so nothing is stored and success is reported.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_ += traits_type::to_char_type(c);
  if (c == '\n') Flush();
  return c;
}

std::streamsize TerminalSafeStream::Buffer::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<std::size_t>(n));
  if (pending_.find('\n') != std::string::npos) Flush();
  return n;
}

}  // namespace dos

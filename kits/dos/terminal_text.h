#pragma once
// Text for a terminal from the command forms and tools: names come from
// files and arguments and may hold control characters, which a terminal
// would act on (clear the screen, set the window title). They are shown as
// '?', as the screens show a name they cannot draw.
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace dos {

// `text` with every control character but the line end (C0, DEL, and the C1
// controls, in UTF-8 or as lone bytes) and every byte that is not part of
// well-formed UTF-8 turned into '?'.
std::string TerminalSafe(std::string_view text);

// An output stream that writes to `to` through TerminalSafe: what a command
// form prints goes through it whole, whatever the name in it came from.
class TerminalSafeStream : public std::ostream {
 public:
  explicit TerminalSafeStream(std::ostream& to);
  ~TerminalSafeStream() override;
  TerminalSafeStream(const TerminalSafeStream&) = delete;
  TerminalSafeStream& operator=(const TerminalSafeStream&) = delete;

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(std::ostream& to) : to_(to) {}
    // Writes what is pending; `all`: also a UTF-8 sequence cut at its end.
    int Flush(bool all = false);

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override { return Flush(); }

   private:
    std::ostream& to_;
    std::string pending_;
  };
  Buffer buffer_;
};

}  // namespace dos

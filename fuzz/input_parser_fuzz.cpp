// Terminal input: arbitrary bytes fed in pieces at a growing clock, with
// events taken and waits expired in between. Checks that every event is one
// the kit can use and that an expired wait leaves nothing pending.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "kits/terminal/input_parser.h"

namespace {

void CheckEvent(const kit::InputEvent& event) {
  if (event.kind == kit::InputEvent::Kind::Key) {
    if (event.key == 0) std::abort();
  } else {
    if (event.column < 1 || event.line < 1) std::abort();
    if (event.button < 0 || event.button > 3) std::abort();
  }
}

void TakeAll(term::InputParser& parser) {
  while (auto event = parser.Take()) CheckEvent(*event);
  if (parser.HasEvent()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputCursor input(data, size);
  term::InputParser parser;
  std::int64_t now = 1000;
  while (!input.AtEnd()) {
    // Control byte: low two bits choose the step, the rest give its size.
    const std::uint8_t control = input.Byte();
    const int amount = control >> 2;
    switch (control & 3) {
      case 0:  // time passes, then the caller expires the wait if it is due
        now += amount;
        if (auto deadline = parser.Deadline(); deadline && now >= *deadline) {
          parser.Expire(now);
          if (parser.Deadline()) std::abort();
        } else {
          parser.Expire(now);
        }
        break;
      case 1:
        TakeAll(parser);
        break;
      default:  // bytes arrive
        now += control & 1;
        parser.Feed(input.Take(static_cast<std::size_t>(amount) + 1), now);
        break;
    }
  }
  // The caller's loop at the end: wait out any sequence, take what is left.
  if (auto deadline = parser.Deadline()) {
    parser.Expire(*deadline);
    if (parser.Deadline()) std::abort();
  }
  TakeAll(parser);
  return 0;
}

// printer.conf as any text: the queue taken is a single word of the text,
// the one after "queue" on its line, and empty when no line names one.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kits/dos/printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string queue = dos::QueueFromPrinterConf(text);
  if (queue.empty()) return 0;
  for (unsigned char c : queue)
    if (std::isspace(c)) std::abort();
  if (text.find("queue") == std::string::npos || text.find(queue) == std::string::npos) std::abort();
  return 0;
}

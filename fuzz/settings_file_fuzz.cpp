// RANDOMNO.DAT as any bytes: the settings and the index sequence read
// without a fault, and the ticket builder on that sequence either fills 200
// tickets of distinct positions within the wheel or says why not, leaving
// the table empty.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "lottery/analysis/tickets.h"
#include "lottery/common/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("RANDOMNO.DAT");
  fuzz::InputCursor in(data, size);
  const int wheelSize = 12 + 2 * (in.Byte() % 4);
  const int ticketSize = 5 + in.Byte() % 3;
  file.Write(in.Rest());
  const lottery::Settings settings = lottery::LoadSettings(file.Path());
  static_cast<void>(settings);
  if (!lottery::SettingsFileProblem(file.Path()).empty()) std::abort();  // a regular file is no problem
  const auto sequence = lottery::ReadIndexSequence(file.Path());
  if (sequence.size() != static_cast<std::size_t>(lottery::IndexSequenceLength)) std::abort();
  lottery::TicketTable table;
  const std::string why = lottery::MakeTicketsFrom(sequence, wheelSize, ticketSize, table);
  for (int t = 1; t <= lottery::TicketCount; ++t)
    for (int j = 1; j <= ticketSize; ++j) {
      const int entry = table.at(t, j);
      if (!why.empty()) {
        if (entry != 0) std::abort();
        continue;
      }
      if (entry < 1 || entry > wheelSize) std::abort();
      for (int k = 1; k < j; ++k)
        if (table.at(t, k) == entry) std::abort();
    }
  return 0;
}

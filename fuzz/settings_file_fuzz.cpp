// RANDOMNO.DAT as any bytes: the settings and the index sequence read
// without a fault, the check passing only records a settings file holds,
// and the ticket builder on that sequence either fills 200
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
  // The one check: a file it passes gives settings of 0 or 1 and a sequence
  // of 1 to 20; a file it refuses gives the defaults and no sequence.
  const std::string fault = lottery::SettingsFileFault(file.Path());
  std::string problem;
  const lottery::Settings taken = lottery::LoadSettings(file.Path(), problem);
  if (fault.empty() != problem.empty()) std::abort();
  if (!problem.empty() && (taken.monochrome | taken.soundOn | taken.biasOn) != 0) std::abort();
  for (const int value : {taken.monochrome, taken.soundOn, taken.biasOn})
    if (value != 0 && value != 1) std::abort();
  std::string why;
  const auto checked = lottery::ReadCheckedIndexSequence(file.Path(), why);
  if (why.empty() != fault.empty()) std::abort();
  if (fault.empty() && checked.size() != static_cast<std::size_t>(lottery::IndexSequenceLength)) std::abort();
  for (const int value : checked)
    if (value < 1 || value > lottery::IndexSequenceMost) std::abort();
  const auto sequence = lottery::ReadIndexSequence(file.Path());
  if (sequence.size() != static_cast<std::size_t>(lottery::IndexSequenceLength)) std::abort();
  lottery::TicketTable table;
  why = lottery::MakeTicketsFrom(sequence, wheelSize, ticketSize, table);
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

#pragma once
// The real backends of an outside program of the tracker, for its main.cpp
// alone (it needs the terminal, which main.cpp links):
//
//   int main() { return stock::RunOutsideMain("tickedit", stock::RunTickedit); }
#include <cstdio>

#include "kits/dos/printer.h"
#include "kits/dos/program_start.h"
#include "kits/terminal/program_host.h"
#include "stock/screens/outside_program.h"

namespace stock {

// Takes the hand-over block (a damaged one counts as none), enters the
// stock folder (of the data folder chosen as kits/dos/data_root.h says:
// `dataOption` is --data DIR) unless the block says the working directory is it already,
// takes the folder's lock (handed over by the tracker; a folder in use by
// another program is named in one line and nothing is touched), opens the
// terminal, and runs RunOutsideProgram with `routine`. The exit
// status: 0 once tickex took over, 1 when the program could not start or
// tickex could not be started (the lock file goes then when the run made it).
inline int RunOutsideMain(const char* name, const OutsideRoutine& routine, const std::string& dataOption = "") {
  StockHandover block;
  if (!DeserializeHandover(dos::TakeHandoverBlock(), block)) {
    std::fprintf(stderr, "%s: the block handed over by the program that started it is damaged; starting afresh\n",
                 name);
    block = StockHandover{};
  }
  term::ProgramHost host;
  host.UseDataOption(dataOption);
  if (!host.Start(name, "stock", block.inDataDirectory != 0)) return 1;
  dos::SpoolPrinter printer(host.DataRoot());
  OutsideProgram app({host.Kit(), host.Dos(), printer}, block, name);
  app.folderRecoveryReport = host.RecoveryReport();
  // A folder we may not write: what is there can be looked at, every change is refused.
  if (host.ReadOnlyFolder()) app.db.SetReadOnly(host.ReadOnlyReason());
  if (RunOutsideProgram(app, routine) == OutsideExit::HandedBack) return 0;
  // Nobody takes the folder over: the lock file this run (or the tracker
  // that started it) made goes with it, so the folder is left as found.
  host.LeaveFolderUntouched();
  return 1;
}

}  // namespace stock

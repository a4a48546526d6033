#pragma once
// quotefeed, the price import: a stock, a price file (*.csv, *.txt, *.prn
// in the stock folder or in import/ beside it), a preview of what was
// recognised, then the new days posted as one journalled change. Also a
// form for scripts and cron without a terminal:
//
//   quotefeed DATADIR STOCKNAME FILE [--dates=mdy|dmy] [--yes]
#include <iosfwd>
#include <string>
#include <vector>

#include "stock/quotefeed/import_plan.h"
#include "stock/screens/outside_program.h"

namespace stock {

// The program's routine: one stock after another until Esc in the list.
void RunQuotefeed(OutsideProgram& app);

// A price file offered in the list: as the user sees it ("prices.csv",
// "import/prices.csv", in the screen's code page) and as it is opened from
// the stock folder (the name's own bytes).
struct OfferedFile {
  std::string shown;
  std::string path;
  bool operator==(const OfferedFile&) const = default;
};

// The *.csv, *.txt and *.prn files (any case) of the stock folder (the
// working directory), then those of the import folder beside it, each
// sorted.
std::vector<OfferedFile> PriceFilesOffered(dos::DosServices& dos);

// The form without a terminal. `args` are the command line's arguments after
// the program name. Prints one summary line on `out` and returns 0, or
// prints the reason on `err` and returns 1 (nothing written). `today` is
// the trading date: no later day of the file is posted.
int RunQuotefeedCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const CalendarDate& today);

}  // namespace stock

// The price entry form shared by the daily update, the add module and the
// history editor: the fields of a stock's entry mode, the checks run as each
// field is left, and the refusal / warning box.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "stock/common/stock_changes.h"
#include "stock/common/update_checks.h"
#include "stock/screens/stock_screen.h"

namespace stock {

struct PriceTexts {
  std::string high = std::string(9, ' ');
  std::string low = std::string(9, ' ');
  std::string close = std::string(9, ' ');
  std::string volume = std::string(10, ' ');

  void Clear() { *this = PriceTexts{}; }
  DayEntry Values() const;
};

struct PriceFieldPlace {
  const char* prompt;
  int column, row;
};

// Where the fields of each entry mode go (high, low, close, volume as the
// mode has them).
struct PriceFormLayout {
  std::vector<PriceFieldPlace> fullPrice;    // high, low, close, volume
  std::vector<PriceFieldPlace> volumeClose;  // close, volume
  std::vector<PriceFieldPlace> closeOnly;    // close
};

const PriceFormLayout& UpdateFormLayout();
const PriceFormLayout& AddFormLayout();

enum class FormEnd { Complete, Left };

// Runs the form in `window` until its last field is left with every check
// passed (Complete) or the user leaves (Left: Esc on the form or in a
// warning box; only when `previous` is given, as the add form has no way out).
// With `previous` (the newest stored day) the 5% warnings apply, Up and Down
// move between fields and an accepted warning keeps the texts; without it
// every failed check is a refusal. `texts` holds what was typed; `startField`
// is the field to begin on.
FormEnd RunPriceForm(StockScreen& app, int window, int entryMode, const PriceFormLayout& layout,
                     PriceTexts& texts, const std::optional<PriceRecord>& previous);

// The refusal / warning box. Returns 1 when a warning was accepted, 2 for
// Redo or after a refusal's key, 0 for Esc in a warning box.
int ShowPriceNotice(StockScreen& app, const UpdateNotice& notice);

}  // namespace stock

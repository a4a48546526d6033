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

// How a run of the form behaves.
struct PriceFormRules {
  // The day before the one entered (the newest stored day when posting):
  // the 5% warnings compare with it. Without it every failed check is a
  // refusal.
  std::optional<PriceRecord> previous;
  // Esc leaves the form, Up and Down move between fields (always so with a
  // day before; the add form asks for it, its Esc going back to the entry
  // kind).
  bool leavable = false;
  // An accepted warning keeps the volume text too (the history editor's
  // texts start with the stored values, which must not be lost); the daily
  // update asks for the volume again.
  bool keepVolumeAfterWarning = false;
  // What the fields start again with after a refusal or Redo (blank when
  // not given).
  std::optional<PriceTexts> restart;
};

// Runs the form in `window` until its last field is left with every check
// passed (Complete) or the user leaves (Left: Esc on the form or in a
// warning box). `texts` holds what is in the fields on entry and what was
// typed on return.
FormEnd RunPriceForm(StockScreen& app, kit::WindowNumber window, int entryMode, const PriceFormLayout& layout,
                     PriceTexts& texts, const PriceFormRules& rules);
// The daily update's form: leavable with a day before.
FormEnd RunPriceForm(StockScreen& app, kit::WindowNumber window, int entryMode, const PriceFormLayout& layout,
                     PriceTexts& texts, const std::optional<PriceRecord>& previous);

// The fields of the mode with their texts, drawn but not yet edited.
void ShowPriceFields(StockScreen& app, kit::WindowNumber window, int entryMode, const PriceFormLayout& layout,
                     const PriceTexts& texts);

// The refusal / warning box. Returns 1 when a warning was accepted, 2 for
// Redo or after a refusal's key, 0 for Esc in a warning box.
int ShowPriceNotice(StockScreen& app, const UpdateNotice& notice);

}  // namespace stock

#pragma once
// tickedit, the history editor: pick a stock, see its 100 days, correct a
// day's date, prices and volume with the daily update's checks; the indexes
// and signals from that day on are computed again, and each accepted day is
// one journalled change.
#include <optional>
#include <string>

#include "stock/common/stock_files.h"
#include "stock/common/update_checks.h"
#include "stock/screens/outside_program.h"
#include "stock/screens/price_form.h"

namespace stock {

// The program's routine: one stock after another until Esc in the list.
void RunTickedit(OutsideProgram& app);

// The list of one stock's days and their edits, until Esc.
void EditStockHistory(OutsideProgram& app, const StockSlot& slot);

// ---- what the screens show and do, apart from drawing ----

// The heading and the line of day `day` (0 oldest) in the day list: day
// number from 1, date, high, low, close, volume, both indexes, the signal.
std::string HistoryHeading();
std::string HistoryRow(int day, const PriceRecord& record);

// A stored price or volume as the editor's field text: the shortest text
// that reads back as the same single, blank-padded to `width` (a volume's
// field grows when its digits do not fit).
std::string PriceFieldText(float value);
std::string VolumeFieldText(float value);

// The fields of a day as the form starts them.
PriceTexts TextsOfDay(const PriceRecord& day);

// The day as edited: a field whose text was not changed keeps the stored
// value exactly; a stock entered in volume and close or close only keeps
// high = low = close (and volume 0 in close only), as the daily update
// stores it. Indexes and signal are those of `stored` until recomputed.
PriceRecord EditedDay(const PriceRecord& stored, const PriceTexts& initial, const PriceTexts& typed,
                      const std::string& date, int entryMode);

// A refusal when `date` would put day `day` out of order with the nearest
// dated days before and after it (the next import takes the newest day's
// date as where the stored prices end); nothing when it stands between
// them, or when `date` is blank or no date.
std::optional<UpdateNotice> DateOrderRefusal(const PriceWindow& window, int day, const std::string& date,
                                              int currentYear);

// Puts `edited` in as day `day` and computes the indexes and signals of
// that day (of day 1 when day 0 changed) through day 99 again, carrying the
// signal in force before it; day 99's close becomes the header's last close.
void ReviseDay(PriceWindow& window, StockHeader& header, int day, const PriceRecord& edited);

}  // namespace stock

#pragma once
// The checks a typed day's prices go through before a posting or an add, as
// pure functions: each returns the message box to show (or nothing). Every
// value line is a number text; the screen centres each label and value with
// CentredColumn.
#include <optional>
#include <string>
#include <string_view>

namespace stock {

enum class NoticeKind {
  Refusal,  // beep, the box, "PRESS ANY KEY TO CONTINUE", then the form again blank
  Warning,  // beep, the box with Accept / Redo
};

struct UpdateNotice {
  NoticeKind kind = NoticeKind::Refusal;
  std::string message;  // row 1
  std::string firstLabel, firstValue, secondLabel, secondValue;  // rows 2, 3, 5, 6
  bool operator==(const UpdateNotice&) const = default;
};

// A price or volume field's value as it is stored (a single).
float EntryValue(std::string_view fieldText);

// True when `value` lies more than 5% above or below `previous`: above
// 1.05f x previous or below 0.95f x previous, the single-precision factors
// applied to the stored single in double precision (so after 10, 10.5
// warns - 1.05f is slightly below 1.05 - while 9.5 does not).
bool BeyondFivePercent(float previous, float value);

// The day's high against the previous day's high (full price entry).
std::optional<UpdateNotice> CheckHigh(float previousHigh, float high);
// The low against the high (full price entry; also when adding a stock).
std::optional<UpdateNotice> CheckLow(float high, float low);
// The close: not 0 or less; in full price entry not above the high nor below
// the low; then, when there is a previous day, within 5% of its close.
// `previousClose` is empty when a stock is being added.
std::optional<UpdateNotice> CheckClose(int entryMode, float high, float low, float close,
                                       std::optional<float> previousClose);

}  // namespace stock

/*
 * Holds a typed day's high, low and close against each other and against the previous day, and
 * returns the notice to show or nothing. Within the close check the first fault found is the one
 * returned, so the refusals come before the five percent warning.
 */
#include "stock/common/update_checks.h"

#include "stock/common/number_text.h"
#include "stock/common/stock_files.h"

namespace stock {

namespace {

UpdateNotice Notice(NoticeKind kind, std::string message, std::string firstLabel, float first,
                    std::string secondLabel, float second) {
  return UpdateNotice{kind, std::move(message), std::move(firstLabel), SingleText(first), std::move(secondLabel),
                      SingleText(second)};
}

}  // namespace

float EntryValue(std::string_view fieldText) { return static_cast<float>(ValueOfText(fieldText)); }

bool BeyondFivePercent(float previous, float value) {
  const double up = static_cast<double>(1.05f) * static_cast<double>(previous);
  const double down = static_cast<double>(0.95f) * static_cast<double>(previous);
  const double v = static_cast<double>(value);
  // A value exactly on a limit passes. After a previous value of 0 both limits are 0, so anything
  // but 0 counts as beyond.
  return v > up || v < down;
}

std::optional<UpdateNotice> CheckHigh(float previousHigh, float high) {
  if (!BeyondFivePercent(previousHigh, high)) return std::nullopt;
  return Notice(NoticeKind::Warning, "CHANGE GREATER THAN 5%", "Previous High", previousHigh, "Current Entry", high);
}

std::optional<UpdateNotice> CheckLow(float high, float low) {
  // Equal prices pass, as on a day that traded at one price.
  if (!(low > high)) return std::nullopt;
  return Notice(NoticeKind::Refusal, "LOW GREATER THAN HIGH", "Current High Entry", high, "Current Low Entry", low);
}

std::optional<UpdateNotice> CheckClose(int entryMode, float high, float low, float close,
                                       std::optional<float> previousClose) {
  // The sentence is split over the two label rows, with blanks in place of the numbers; negative
  // closes get it too.
  if (close <= 0) return UpdateNotice{NoticeKind::Refusal, " ", "NO ZERO VALUES", " ", "ARE ALLOWED.", " "};
  // In any other mode high and low are not looked at.
  if (entryMode == EntryFullPrice) {
    if (close > high) {
      return Notice(NoticeKind::Refusal, "CLOSE GREATER THAN HIGH", "Current High Entry", high,
                    "Current Close Entry", close);
    }
    if (close < low) {
      return Notice(NoticeKind::Refusal, "CLOSE LESS THAN LOW", "Current Low Entry", low, "Current Close Entry",
                    close);
    }
  }
  // A close inside the day's range can still warn: with a high of 22, a low of 19 and a previous
  // close of 20, 22 is not refused but lies above the limit of about 21.
  if (previousClose && BeyondFivePercent(*previousClose, close)) {
    return Notice(NoticeKind::Warning, "CHANGE GREATER THAN 5%", "Previous Close", *previousClose, "Current Entry",
                  close);
  }
  return std::nullopt;
}

}  // namespace stock

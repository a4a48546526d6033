/*
 * Tests the checks made on typed prices: the 5% limit, a day's high and low, the close, and the
 * reading of field text into a number. Each check is called directly with plain values and gives
 * back either no notice or one whose kind, message, labels and value texts are compared here.
 */
#include "stock/common/update_checks.h"

#include <gtest/gtest.h>

#include "stock/common/stock_files.h"

namespace stock {
namespace {

// The limits are not symmetric: exactly 5% up counts as beyond, exactly 5% down does not, since
// both float factors lie just under their decimal values. From a previous 0 the limit is 0, so 1
// is beyond.
TEST(UpdateChecksTest, FivePercentUsesTheSingleFactors) {
  struct Case {
    float previous, value;
    bool beyond;
  } cases[] = {
      {10, 10.5f, true},   // 1.05f x 10 is 10.4999995 in double
      {10, 9.5f, false},   // 0.95f x 10 is 9.4999999
      {10, 10.49f, false}, {10, 9.49f, true}, {10, 10, false}, {0, 1, true}, {20, 21, true}, {20, 19, false},
  };
  for (const Case& c : cases) EXPECT_EQ(BeyondFivePercent(c.previous, c.value), c.beyond) << c.value;
}

TEST(UpdateChecksTest, HighAndLow) {
  auto high = CheckHigh(10, 10.5f);
  ASSERT_TRUE(high);
  EXPECT_EQ(*high, (UpdateNotice{NoticeKind::Warning, "CHANGE GREATER THAN 5%", "Previous High", " 10",
                                 "Current Entry", " 10.5"}));
  EXPECT_FALSE(CheckHigh(10, 9.5f));

  // The first argument is the high entered for the same day, not a previous low; a low equal to it
  // passes.
  auto low = CheckLow(10, 10.25f);
  ASSERT_TRUE(low);
  EXPECT_EQ(*low, (UpdateNotice{NoticeKind::Refusal, "LOW GREATER THAN HIGH", "Current High Entry", " 10",
                                "Current Low Entry", " 10.25"}));
  EXPECT_FALSE(CheckLow(10, 10));
}

TEST(UpdateChecksTest, CloseChecksInOrder) {
  const UpdateNotice noZero{NoticeKind::Refusal, " ", "NO ZERO VALUES", " ", "ARE ALLOWED.", " "};
  struct Case {
    const char* what;
    int mode;
    float high, low, close;
    // No value means there is no previous day, which leaves out only the 5% comparison.
    std::optional<float> previous;
    std::optional<std::string> message;
  } cases[] = {
      {"zero close", EntryFullPrice, 10, 9, 0, 10.f, " "},
      {"negative close", EntryCloseOnly, 0, 0, -1, 10.f, " "},
      {"zero close beyond 5% too", EntryVolumeClose, 0, 0, 0, 100.f, " "},
      {"above the high", EntryFullPrice, 10, 9, 10.5f, 10.f, "CLOSE GREATER THAN HIGH"},
      {"below the low", EntryFullPrice, 10, 9, 8.5f, 9.f, "CLOSE LESS THAN LOW"},
      {"within the day, 5% off", EntryFullPrice, 11, 9, 10.6f, 10.f, "CHANGE GREATER THAN 5%"},
      {"close only ignores high and low", EntryCloseOnly, 0, 0, 10.2f, 10.f, std::nullopt},
      {"close only 5% off", EntryCloseOnly, 0, 0, 9.4f, 10.f, "CHANGE GREATER THAN 5%"},
      {"adding: no previous day", EntryFullPrice, 30, 10, 20, std::nullopt, std::nullopt},
      {"adding: above the high still refused", EntryFullPrice, 30, 10, 31, std::nullopt,
       "CLOSE GREATER THAN HIGH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto notice = CheckClose(c.mode, c.high, c.low, c.close, c.previous);
    // Must hold before the message is read below; a mismatch ends the whole test, not just this
    // case.
    ASSERT_EQ(notice.has_value(), c.message.has_value());
    if (!notice) continue;
    EXPECT_EQ(notice->message, *c.message);
    if (*c.message == " ") {
      EXPECT_EQ(*notice, noZero);
    }
  }
  // Read without a presence check because the loop has already asserted a notice for these same
  // inputs.
  auto below = CheckClose(EntryFullPrice, 10, 9, 8.5f, 9.f);
  EXPECT_EQ(below->firstLabel, "Current Low Entry");
  EXPECT_EQ(below->secondLabel, "Current Close Entry");
  EXPECT_EQ(below->secondValue, " 8.5");
  auto change = CheckClose(EntryCloseOnly, 0, 0, 9.4f, 10.f);
  EXPECT_EQ(change->kind, NoticeKind::Warning);
  EXPECT_EQ(change->firstLabel, "Previous Close");
  EXPECT_EQ(change->secondValue, " 9.4");
}

TEST(UpdateChecksTest, FieldTextsReadAsSingles) {
  EXPECT_EQ(EntryValue("   10.5  "), 10.5f);
  EXPECT_EQ(EntryValue("         "), 0.f);
  // Compared exactly, so a result kept as the double 0.1 would fail.
  EXPECT_EQ(EntryValue("0.1"), 0.1f);
}

}  // namespace
}  // namespace stock

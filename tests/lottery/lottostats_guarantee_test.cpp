// What a wheel guarantees, against the known design of seven points and
// against brute force over every way the drawn numbers can fall.
#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <vector>

#include "lottery/common/settings_file.h"
#include "lottery/lottostats/wheel_guarantee.h"

namespace {

using lottostats::GuaranteeCell;
using lottostats::WheelPattern;

// Every set of `size` positions out of 1..count, by brute force.
std::vector<std::vector<int>> Combinations(int count, int size) {
  std::vector<std::vector<int>> all;
  std::vector<bool> chosen(static_cast<std::size_t>(count), false);
  std::fill(chosen.begin(), chosen.begin() + size, true);
  do {
    std::vector<int> one;
    for (int p = 0; p < count; ++p)
      if (chosen[static_cast<std::size_t>(p)]) one.push_back(p + 1);
    all.push_back(one);
  } while (std::prev_permutation(chosen.begin(), chosen.end()));
  return all;
}

std::vector<int> Positions(std::uint32_t mask) {
  std::vector<int> positions;
  for (int p = 1; p <= 32; ++p)
    if (mask >> (p - 1) & 1u) positions.push_back(p);
  return positions;
}

// How many positions two ascending lists share.
int Common(const std::vector<int>& a, const std::vector<int>& b) {
  int shared = 0;
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] == b[j]) ++shared, ++i, ++j;
    else if (a[i] < b[j]) ++i;
    else ++j;
  }
  return shared;
}

// The guarantee cell worked out the slow way: lists of positions compared.
GuaranteeCell BruteForce(const WheelPattern& wheel, int regular, bool ball) {
  GuaranteeCell cell;
  cell.k = regular + (ball ? 1 : 0);
  cell.powerBall = ball;
  cell.guaranteed = 99;
  std::vector<std::vector<int>> tickets;
  for (const std::uint32_t mask : wheel.regular) tickets.push_back(Positions(mask));
  for (const std::vector<int>& drawn : Combinations(wheel.wheelSize, regular)) {
    for (int b = ball ? 1 : 0; b <= (ball ? wheel.wheelSize : 0); ++b) {
      int best = 0;
      bool whole = false;
      for (std::size_t t = 0; t < tickets.size(); ++t) {
        const int common = Common(tickets[t], drawn);
        const bool ballHeld = ball && wheel.powerBall[t] == b;
        best = std::max(best, common + (ballHeld ? 1 : 0));
        whole = whole || (common == regular && (!ball || ballHeld));
      }
      cell.guaranteed = std::min(cell.guaranteed, best);
      ++cell.subsets;
      if (whole) ++cell.allHeld;
    }
  }
  return cell;
}

void ExpectSame(const GuaranteeCell& got, const GuaranteeCell& want, const std::string& what) {
  EXPECT_EQ(got.k, want.k) << what;
  EXPECT_EQ(got.powerBall, want.powerBall) << what;
  EXPECT_EQ(got.guaranteed, want.guaranteed) << what;
  EXPECT_EQ(got.subsets, want.subsets) << what;
  EXPECT_EQ(got.allHeld, want.allHeld) << what;
}

TEST(LottostatsGuarantee, TheSevenPointDesignHoldsEveryPairOnOneTicket) {
  // The seven lines of the seven-point plane: every two points lie on
  // exactly one, so any three drawn numbers of the seven have two on some
  // ticket, and all three only when they are a line (7 of the 35 ways).
  const int lines[7][3] = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
  WheelPattern wheel;
  wheel.wheelSize = 7;
  for (std::size_t t = 0; t < wheel.regular.size(); ++t) {
    for (const int p : lines[t % 7]) wheel.regular[t] |= 1u << (p - 1);
    wheel.powerBall[t] = static_cast<std::uint8_t>(t % 7 + 1);
  }
  const std::vector<GuaranteeCell> cells = lottostats::WheelGuarantee(wheel, 3, 3, true);
  ASSERT_EQ(cells.size(), 3u);  // k = 3 regular; the ball with 2 and with 3 regular
  EXPECT_EQ(cells[0].guaranteed, 2);
  EXPECT_EQ(cells[0].subsets, 35);
  EXPECT_EQ(cells[0].allHeld, 7);
  EXPECT_DOUBLE_EQ(cells[0].Share(), 0.2);
  ExpectSame(cells[1], BruteForce(wheel, 2, true), "pair and ball");
  ExpectSame(cells[2], BruteForce(wheel, 3, true), "three and ball");
}

TEST(LottostatsGuarantee, EachWheelCountsItsDifferentTicketsFromItsOwnPatterns) {
  // Counted again from the bit patterns the figures are made from: a ticket
  // is its set of positions and, with a power ball, its ball position. A
  // 5-of-39 lottery's wheel of 18 makes #4 and #5 alike (pinned in the
  // ticket tests), so it holds fewer than 200.
  for (const auto& [ticketSize, ball] : {std::pair{5, false}, std::pair{6, true}, std::pair{6, false}}) {
    std::array<WheelPattern, lottery::WheelIndexes + 1> wheels;
    ASSERT_EQ(lottostats::BuildWheelPatterns(lottery::DefaultIndexSequence(), ticketSize, ball, wheels), "");
    for (int w = 1; w <= lottery::WheelIndexes; ++w) {
      const WheelPattern& wheel = wheels[static_cast<std::size_t>(w)];
      std::set<std::pair<std::uint32_t, int>> tickets;
      for (int t = 0; t < lottery::TicketCount; ++t)
        tickets.insert({wheel.regular[static_cast<std::size_t>(t)], wheel.powerBall[static_cast<std::size_t>(t)]});
      EXPECT_EQ(wheel.distinct, static_cast<int>(tickets.size())) << ticketSize << " wheel " << w;
    }
    if (ticketSize == 5) {
      EXPECT_LT(wheels[4].distinct, lottery::TicketCount);
    }
  }
}

TEST(LottostatsGuarantee, TheShippedWheelOfTwelveAgreesWithBruteForce) {
  struct Case {
    int ticketSize;
    bool ball;
    int regularDrawn;
  } cases[] = {{6, true, 5}, {6, false, 6}, {5, false, 5}};
  for (const Case& c : cases) {
    std::array<WheelPattern, lottery::WheelIndexes + 1> wheels;
    ASSERT_EQ(lottostats::BuildWheelPatterns(lottery::DefaultIndexSequence(), c.ticketSize, c.ball, wheels), "");
    const int slots = c.ticketSize - (c.ball ? 1 : 0);
    const std::vector<GuaranteeCell> cells = lottostats::WheelGuarantee(wheels[1], slots, c.regularDrawn, c.ball);
    std::vector<GuaranteeCell> want;
    for (int k = 3; k <= std::min(slots, c.regularDrawn); ++k) want.push_back(BruteForce(wheels[1], k, false));
    if (c.ball)
      for (int k = 2; k <= std::min(slots, c.regularDrawn); ++k) want.push_back(BruteForce(wheels[1], k, true));
    ASSERT_EQ(cells.size(), want.size()) << c.ticketSize;
    for (std::size_t i = 0; i < cells.size(); ++i)
      ExpectSame(cells[i], want[i], "ticket " + std::to_string(c.ticketSize) + " cell " + std::to_string(i));
  }
}

}  // namespace

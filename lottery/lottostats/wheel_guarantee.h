#pragma once
// What a wheel guarantees, whatever the ranking: when k of the drawn numbers
// are among the wheeled ones, the most numbers the best of the 200 tickets
// is sure to hold, found by trying every way k numbers can fall in the wheel.
#include <vector>

#include "lottery/lottostats/wheel_patterns.h"

namespace lottostats {

struct GuaranteeCell {
  int k = 0;                   // drawn numbers among the wheeled ones, the power ball included
  bool powerBall = false;      // one of the k is the power ball, among the wheel's candidates
  int guaranteed = 0;          // winning numbers at least one ticket is sure to have
  long long subsets = 0;       // ways the k can fall in the wheel
  long long allHeld = 0;       // of those, the ways some ticket holds all k
  double Share() const { return subsets > 0 ? static_cast<double>(allHeld) / static_cast<double>(subsets) : 0.0; }
};

// k runs from 3 up to the ticket size, as far as the ticket's and the
// drawing's regular numbers allow. Without a power ball only the regular
// cells; with one, also the cells where the power ball is one of the k.
std::vector<GuaranteeCell> WheelGuarantee(const WheelPattern& wheel, int regularSlots, int regularDrawn,
                                          bool hasPowerBall);

}  // namespace lottostats

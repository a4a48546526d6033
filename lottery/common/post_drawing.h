#pragma once
// Posting a drawing: what the analyser does with a drawing the user keeps,
// and what an import does with each drawing it reads.
#include <string>

#include "lottery/common/lottery_data.h"
#include "lottery/common/number_ranking.h"
#include "lottery/common/startup.h"

namespace lottery {

// Ranks the stored history by Highest Hit into `ranking`, folds the drawing
// in slot 0 into positionHits by where its numbers stand in that ranking and
// moves the history one slot older (slot 104 is dropped, slot 0 keeps its
// drawing). `ranking` keeps the Highest Hit order of before the shift.
void PostDrawingInMemory(LotteryData& data, NumberRanking& ranking, int biasOn, const BiasWeights& weights);

// (Posting it in the files as well is lottery/analysis/scan_save.h's PostDrawing.)

}  // namespace lottery

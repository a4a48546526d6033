#pragma once
// A lottery program that the analyser starts with the hand-over block and
// that hands back to it when its job is done (the file builder, the file
// converter): its services, the block it came with, and the one save
// buffer of MainWindow.
#include <string_view>

#include "kits/window_kit/window_kit.h"
#include "lottery/common/handover.h"
#include "lottery/screens/lottery_services.h"

namespace lottery {

struct LotteryScreen {
  LotteryServices services;
  HandoverBlock handover;
  kit::SaveBuffer mainSave;  // the screen under MainWindow

  kit::WindowKit& kit() { return services.kit; }
  bool monochrome() const { return handover.monochrome != 0; }
  bool mousePresent() const { return handover.mousePresent == -1; }
  // The program's framed window (MainWindow) at a new place.
  void OpenFramedWindow(int left, int top, int right, int bottom, int frameCode, int attr,
                        std::string_view title, int titleAttr);
  // The lattice background in the colours of the block.
  void DrawBackground(int attribute, int foreground, int background);
};

// Sets the kit up as the analyser does (options, bright backgrounds, the
// colours of the block, Left and Right as previous and next control).
void StartLotteryKit(LotteryScreen& screen);

// Starts "numbix" with `block`. When it cannot be started, says so in a box
// and returns false.
bool StartAnalyser(LotteryScreen& screen, const HandoverBlock& block);

}  // namespace lottery

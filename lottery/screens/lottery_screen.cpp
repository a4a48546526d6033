/*
 * Ties a lottery program's shared state to the drawing routines and the kit. The drawing members
 * pass on the struct's kit, save buffer and monochrome flag, and the free functions set up the kit
 * and start the analyser with a serialized block.
 */
#include "lottery/screens/lottery_screen.h"

#include <string>

#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "lottery/screens/screen_routines.h"

namespace lottery {

void LotteryScreen::OpenFramedWindow(int left, int top, int right, int bottom, int frameCode, int attr,
                                     std::string_view title, int titleAttr) {
  // The lottery:: is needed, as the member's own name hides the free routine.
  lottery::OpenFramedWindow(kit(), mainSave, left, top, right, bottom, frameCode, static_cast<std::uint8_t>(attr),
                            title, static_cast<std::uint8_t>(titleAttr));
}

void LotteryScreen::DrawBackground(int attribute, int foreground, int background) {
  // The routine may overwrite these three, but they are this member's copies, so the caller's
  // values stay.
  lottery::DrawBackground(kit(), monochrome(), attribute, foreground, background);
}

void StartLotteryKit(LotteryScreen& screen) {
  kit::WindowKit& kit = screen.kit();
  kit.KitStart(5);
  kit.SetKitOption(2, 1);
  kit.SetBrightBackgrounds(true);
  kit.SetMonochromeMapping(screen.monochrome());
  kit.BindNavigationKey(2, kit::keys::Right);
  kit.BindNavigationKey(1, kit::keys::Left);
}

bool StartAnalyser(LotteryScreen& screen, const HandoverBlock& block) {
  // An empty string means the start worked; other text is the fault to show.
  const std::string error = screen.services.dos.StartProgram("numbix", SerializeHandover(block));
  if (error.empty()) return true;
  kit::ShowFaultBox(screen.kit(), " PROGRAM NOT AVAILABLE ", error);
  return false;
}

}  // namespace lottery

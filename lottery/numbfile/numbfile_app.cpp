// The builder's start-up, its dispatch on the command word and the start of
// the analyser afterwards.
#include "lottery/numbfile/numbfile_app.h"

#include "kits/window_kit/dialogs.h"

#include "lottery/screens/screen_routines.h"

namespace lottery {

void NumbfileApp::OpenFramedWindow(int left, int top, int right, int bottom, int frameCode,
                                   int attr, std::string_view title, int titleAttr) {
  lottery::OpenFramedWindow(kit(), mainSave, left, top, right, bottom, frameCode,
                            static_cast<std::uint8_t>(attr), title,
                            static_cast<std::uint8_t>(titleAttr));
}

void NumbfileApp::DrawBackground(int attribute, int foreground, int background) {
  lottery::DrawBackground(kit(), monochrome(), attribute, foreground, background);
}

bool UsableLotteryName(std::string_view name) {
  if (name.empty()) return false;
  for (char ch : name) {
    auto code = static_cast<unsigned char>(ch);
    if (code < 0x20 || code == 0x7F) return false;
    if (std::string_view("./\\:*?\"<>|").find(ch) != std::string_view::npos) return false;
  }
  return true;
}

NumbfileExit RunNumbfile(NumbfileApp& app) {
  kit::WindowKit& kit = app.kit();
  kit.KitStart(5);
  kit.SetKitOption(2, 1);
  kit.SetBrightBackgrounds(true);
  kit.SetMonochromeMapping(app.monochrome());
  kit.BindNavigationKey(2, kit::keys::Right);
  kit.BindNavigationKey(1, kit::keys::Left);

  // The block goes back to the analyser as it came, whatever the screens do.
  const HandoverBlock block = app.handover;
  if (block.commandWord == 1)
    BuildLotteryFile(app);
  else if (block.commandWord == 2)
    DeleteLotteryFile(app);
  else
    return NumbfileExit::NothingToDo;

  std::string error = app.services.dos.StartProgram("numbix", SerializeHandover(block));
  if (error.empty()) return NumbfileExit::StartedNumbix;
  kit::ShowFaultBox(app.kit(), " PROGRAM NOT AVAILABLE ", error);
  return NumbfileExit::StartFailed;
}

}  // namespace lottery

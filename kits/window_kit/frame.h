#pragma once
// Frames and shadows: the programs' frame codes mapped onto the kit's few
// looks, and the painting of a frame with its centred title.
#include <cstdint>
#include <string_view>

#include "kits/window_kit/cell_screen.h"

namespace kit {

struct FrameLook {
  enum class Lines { None, Single, Double, SingleTopDouble, Thick };
  Lines lines = Lines::None;
  bool shadow = false;
};

FrameLook FrameLookOf(int frameCode);
inline bool Framed(int frameCode) { return FrameLookOf(frameCode).lines != FrameLook::Lines::None; }

// The frame's lines in attr with the title centred on the top line in
// titleAttr, and the shadow (two columns right, one line below) where the
// code has one.
void PaintFrame(CellScreen& screen, int left, int top, int right, int bottom, int frameCode,
                std::uint8_t attr, std::string_view title, std::uint8_t titleAttr);

}  // namespace kit

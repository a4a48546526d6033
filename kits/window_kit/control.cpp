#include "kits/window_kit/control.h"

#include "kits/codepage/pc_colours.h"
#include "kits/window_kit/backends.h"
#include "kits/window_kit/window_stack.h"

namespace kit {

void ControlCanvas::Print(int column, int row, std::uint8_t attr, std::string_view text) {
  windows_.PrintAt(window_, column, row, attr, text);
}

void ControlCanvas::ShowCursor(int column, int row) {
  ScreenPoint at = windows_.ToScreen(window_, column, row);
  CellScreen& screen = windows_.Screen();
  screen.cursorColumn = at.column;
  screen.cursorLine = at.line;
  screen.cursorVisible = true;
}

void ControlCanvas::Beep() { display_.Beep(); }

std::uint8_t ControlCanvas::Around() const { return windows_.AttrOf(window_); }

LookRule ControlCanvas::Looks() const { return LookRule{options_, display_.Depth()}; }

namespace {

// Below this contrast a text is hard to read (yellow on red swapped is red
// on brown, 1.5).
constexpr double kLegible = 2.0;

}  // namespace

// A look stands out when the display shows it unlike the control's own look
// and unlike the plain text's, and, where the controls show on a ground of
// their own, it keeps off the window's ground too (else the current one
// would look like text and the others like buttons). Where the display can
// show it, a control on a ground of its own is marked by a ground of its
// own too: a change of the text's colour alone (yellow among white buttons,
// all on blue) is missed at a glance, so those looks come only when no
// ground is left. The swap never sets bit 7 (the bright background), so a
// light foreground becomes its dark form as the background; where the two
// colours then read badly together (a light colour on light grey, red on
// brown), the text turns black or bright white, whichever reads better. The
// fallbacks: bright yellow, then bright white, on the control's own
// background, then bright white on black, then black on grey, then bright
// white on green and on red; on a monochrome display also plain and bright
// reversed text, so that one of normal, bold, reversed and bold reversed is
// always left.
std::uint8_t CurrentLook(std::uint8_t attr, std::uint8_t highlight, std::uint8_t around, const LookRule& rule) {
  const bool ownGround = rule.Ground(attr) != rule.Ground(around);
  auto standsOut = [&](std::uint8_t look, bool groundOfItsOwn) {
    return rule.Shown(look) != rule.Shown(attr) && rule.Shown(look) != rule.Shown(around) && rule.Readable(look) &&
           (!ownGround || rule.Ground(look) != rule.Ground(around)) &&
           (!groundOfItsOwn || !ownGround || rule.Ground(look) != rule.Ground(attr));
  };
  int foreground = (attr >> 4) & 0x07;
  int background = attr & 0x07;
  if (codepage::PcContrast(foreground, background) < kLegible)
    foreground = codepage::PcContrast(0, background) >= codepage::PcContrast(15, background) ? 0 : 15;
  const auto swapped = static_cast<std::uint8_t>((background << 4) | foreground);
  const auto ownColour = static_cast<std::uint8_t>(attr & 0x70);
  for (const bool groundOfItsOwn : {true, false}) {
    if (highlight != attr && standsOut(highlight, groundOfItsOwn)) return highlight;
    if (standsOut(swapped, groundOfItsOwn)) return swapped;
    for (std::uint8_t look : {static_cast<std::uint8_t>(ownColour | 0x0E),
                              static_cast<std::uint8_t>(ownColour | 0x0F), std::uint8_t{0x0F},
                              std::uint8_t{0x70}, std::uint8_t{0x07}, std::uint8_t{0x7F}, std::uint8_t{0x2F},
                              std::uint8_t{0x4F}})
      if (standsOut(look, groundOfItsOwn)) return look;
  }
  return highlight != attr ? highlight : swapped;
}

}  // namespace kit

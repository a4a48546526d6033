#pragma once
// What the terminal on the other side can do, read once from the terminfo
// database for $TERM, and the judgements the face makes from it: whether the
// screen can be drawn at all (cursor addressing), how many colours to draw
// with, and which xterm modes may be asked for.
#include <string>
#include <string_view>

#include "kits/terminal/cell_look.h"
#include "kits/terminal/terminal_answers.h"

namespace term {

// How the sixteen PC colours are sent: as the terminal's own sixteen ANSI
// colours (whatever its palette makes of them), as the nearest entries of
// the fixed part of the 256-colour palette, or as their own RGB values.
enum class ColourCodes { Ansi, Palette256, Direct };

// Set (to anything but 0) to keep the terminal's own palette: the ANSI
// colours whatever else the terminal could show.
inline constexpr char kOwnPaletteVariable[] = "TEXTSUITE_OWN_PALETTE";

struct TerminalCaps {
  std::string name;  // $TERM

  bool cursorAddressing = false;  // cup: without it no full screen can be drawn
  // The cursor and attributes are set with the usual CSI sequences (cup is
  // CSI row ; column H), so the writer can form them itself.
  bool ansi = false;
  // An xterm-compatible terminal: sixteen colours and xterm's modes are
  // understood whatever terminfo says about colours.
  bool xtermKind = false;
  // Mouse reports are asked for (not inside GNU screen: see MouseReportsWanted).
  bool mouseReports = true;
  bool backColourErase = false;   // bce: clearing paints the current background
  bool autoMargin = false;        // am
  bool eatsNewlineGlitch = false; // xenl: the last column can be written without a wrap
  int colours = 0;                // as terminfo says (0 or -1: none)
  ColourDepth depth = ColourDepth::None;
  bool directColourNamed = false;  // COLORTERM says truecolor or 24bit
  bool ownPalette = false;         // kOwnPaletteVariable is set
  bool insideMultiplexer = false;  // tmux or GNU screen
  // What the terminal answered to the start-up questions (filled as the
  // answers come), and the colour codes chosen from all of the above.
  TerminalAnswers answers;
  ColourCodes colourCodes = ColourCodes::Ansi;

  // Sequences, padding removed; empty when the terminal has none.
  std::string enterScreen;      // smcup
  std::string leaveScreen;      // rmcup
  std::string hideCursor;       // civis
  std::string showCursor;       // cnorm
  std::string resetAttributes;  // sgr0
  std::string bell;             // bel
  std::string clearScreen;      // clear
  std::string clearToLineEnd;   // el
  std::string cursorAddress;    // cup, with its parameters
  std::string bold, reverse, underline;
  std::string setForeground, setBackground;  // setaf / setab, with their parameter
};

// True for a $TERM that names an xterm-compatible terminal: xterm itself and
// the terminals that take its name or speak its sequences (VTE, konsole,
// kitty, alacritty, foot, rxvt, tmux, screen, ...). The console of a
// mainframe or an old serial terminal is not.
bool IsXtermKind(std::string_view term);

// The colours to draw with: sixteen on an xterm-compatible terminal (its
// terminfo entry says eight for `xterm` although every current one shows
// sixteen) or where terminfo says sixteen; eight where it says eight; none
// otherwise.
ColourDepth DepthFor(std::string_view term, int colours);

// Direct colour where the terminal takes it (named in COLORTERM or read
// back), the 256-colour palette where terminfo gives 256 colours, else the
// ANSI colours; the ANSI colours always with the own palette kept, on a
// terminal without the usual sequences, and at fewer than sixteen colours.
ColourCodes ColourCodesFor(const TerminalCaps& caps);

// Whether to ask for mouse reports. Not in GNU screen (a $TERM of the
// screen family, $STY set and no tmux around it): while a program takes mouse
// reports, screen holds a lone Esc back until the next key comes, so Esc did
// nothing and then arrived with that key as Alt + key. The keyboard does
// everything the mouse does.
bool MouseReportsWanted(std::string_view term, bool inGnuScreen, bool inTmux);

// Reads the terminfo entry of $TERM for output on `fd`. False with a one-line
// message when there is no entry or the terminal cannot place the cursor.
bool ReadTerminalCaps(int fd, TerminalCaps& caps, std::string& error);

// The cup sequence for (line, column), counted from 1.
std::string CursorTo(const TerminalCaps& caps, int line, int column);
// setaf / setab for a curses colour number.
std::string ForegroundColour(const TerminalCaps& caps, int colour);
std::string BackgroundColour(const TerminalCaps& caps, int colour);

}  // namespace term

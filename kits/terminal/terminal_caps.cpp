/*
 * Turns $TERM, its terminfo entry and a few environment variables into a TerminalCaps, and forms
 * cursor and colour sequences from the result. ReadTerminalCaps comes first: it loads the entry,
 * gives up early where no full screen can be drawn, then fills the plain fields before the choices
 * that rest on them. The sequence functions work from the strings stored there. ColourCodesFor
 * looks at nothing but the caps passed in, so the face can run it again once the terminal's
 * answers have been added.
 */
#include "kits/terminal/terminal_caps.h"

#include <cstdlib>

#include "kits/terminal/terminfo_access.h"

namespace term {
namespace {

using terminfo::Flag;

// substr stops at the end of a shorter text, so "xt" against "xterm" compares unequal instead of
// reading past the end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool IsXtermKind(std::string_view term) {
  static constexpr std::string_view kFamilies[] = {"xterm", "rxvt", "screen", "tmux", "vte", "gnome", "konsole",
                                                   "kitty", "alacritty", "foot", "putty", "mintty", "wezterm",
                                                   "ghostty", "contour", "iterm"};
  for (std::string_view family : kFamilies) {
    if (StartsWith(term, family)) return true;
  }
  // Too short for the prefix list: as a bare prefix it would also take in unrelated names such as
  // st52.
  return term == "st" || StartsWith(term, "st-");
}

// With 8 colours, "xterm" gives Sixteen and "linux" gives Eight; 0 or -1 gives None even for an
// xterm kind.
ColourDepth DepthFor(std::string_view term, int colours) {
  if (colours >= 16) return ColourDepth::Sixteen;
  if (colours >= 8) return IsXtermKind(term) ? ColourDepth::Sixteen : ColourDepth::Eight;
  return ColourDepth::None;
}

ColourCodes ColourCodesFor(const TerminalCaps& caps) {
  // These vetoes come first, so a kept palette wins even over a terminal that has confirmed direct
  // colour.
  if (!caps.ansi || caps.depth != ColourDepth::Sixteen || caps.ownPalette) return ColourCodes::Ansi;
  if (caps.directColourNamed || caps.answers.directColour) return ColourCodes::Direct;
  if (caps.colours >= 256) return ColourCodes::Palette256;
  return ColourCodes::Ansi;
}

bool MouseReportsWanted(std::string_view term, bool inGnuScreen, bool inTmux) {
  return !(StartsWith(term, "screen") && inGnuScreen && !inTmux);
}

bool ReadTerminalCaps(int fd, TerminalCaps& caps, std::string& error) {
  const char* name = std::getenv("TERM");
  // Wipes earlier answers too, so answers handed over by another program must be put in after this
  // call and the colour codes chosen again.
  caps = TerminalCaps{};
  caps.name = name && *name ? name : "";
  if (caps.name.empty()) {
    error = "TERM is not set, so the kind of terminal is not known; set it to the terminal's name, such as "
            "xterm-256color.";
    return false;
  }
  const int status = terminfo::Load(caps.name.c_str(), fd);
  if (status != 1) {
    error = status == -1 ? "The terminal description database (terminfo) cannot be found."
                         : "This terminal's type \"" + caps.name +
                               "\" is not known; set TERM to one this system knows, such as xterm-256color.";
    return false;
  }
  caps.cursorAddress = terminfo::String("cup");
  // hc marks a hardcopy terminal, where printed text cannot be overwritten even if the entry has a
  // cup string.
  caps.cursorAddressing = !caps.cursorAddress.empty() && !Flag("hc");
  if (!caps.cursorAddressing) {
    error = "The terminal \"" + caps.name +
            "\" cannot place the cursor, which this full-screen program needs; run it in a terminal such as "
            "xterm (TERM=xterm-256color).";
    return false;
  }
  // An exact match: a cup spelt any other way goes through terminfo::Format, and the face then
  // sends no start-up questions.
  caps.ansi = caps.cursorAddress == "\x1b[%i%p1%d;%p2%dH";
  caps.xtermKind = IsXtermKind(caps.name);
  caps.mouseReports = MouseReportsWanted(caps.name, std::getenv("STY") != nullptr, std::getenv("TMUX") != nullptr);
  caps.backColourErase = Flag("bce");
  caps.autoMargin = Flag("am");
  caps.eatsNewlineGlitch = Flag("xenl");
  caps.colours = terminfo::Number("colors");
  caps.setForeground = terminfo::String("setaf");
  caps.setBackground = terminfo::String("setab");
  // Must precede DepthFor: colours that cannot be set for both text and background count as none.
  if (caps.setForeground.empty() || caps.setBackground.empty()) caps.colours = 0;
  caps.depth = DepthFor(caps.name, caps.colours);
  const char* colorTerm = std::getenv("COLORTERM");
  const std::string_view direct = colorTerm ? colorTerm : "";
  caps.directColourNamed = direct == "truecolor" || direct == "24bit";
  const char* own = std::getenv(kOwnPaletteVariable);
  // Unset, empty and "0" all leave the terminal's palette unclaimed.
  caps.ownPalette = own && *own && std::string_view(own) != "0";
  caps.insideMultiplexer = std::getenv("TMUX") != nullptr || StartsWith(caps.name, "screen") ||
                           StartsWith(caps.name, "tmux");
  // Needs ansi, depth, colours and both flags above; the answers are still blank, so only
  // COLORTERM can lead to Direct here.
  caps.colourCodes = ColourCodesFor(caps);
  caps.enterScreen = terminfo::String("smcup");
  caps.leaveScreen = terminfo::String("rmcup");
  caps.hideCursor = terminfo::String("civis");
  caps.showCursor = terminfo::String("cnorm");
  caps.resetAttributes = terminfo::String("sgr0");
  caps.bell = terminfo::String("bel");
  caps.clearScreen = terminfo::String("clear");
  caps.clearToLineEnd = terminfo::String("el");
  caps.bold = terminfo::String("bold");
  caps.reverse = terminfo::String("rev");
  caps.underline = terminfo::String("smul");
  return true;
}

std::string CursorTo(const TerminalCaps& caps, int line, int column) {
  if (caps.ansi) return "\x1b[" + std::to_string(line) + ";" + std::to_string(column) + "H";
  return terminfo::Format(caps.cursorAddress, line - 1, column - 1);
}

namespace {

std::string ColourSequence(const std::string& capability, int base, int brightBase, int colour) {
  if (capability.empty()) {
    // An xterm-compatible terminal whose entry names no colours.
    return "\x1b[" + std::to_string(colour < 8 ? base + colour : brightBase + colour - 8) + "m";
  }
  // Without this, colour 12 put into 3%p1%d would come out as 312; here it becomes 90 + 12 - 8 =
  // 94. An entry that compares its parameter with 8 handles bright colours itself and is left to
  // Format.
  if (colour >= 8 && StartsWith(capability, "\x1b[") && capability.find("%p1%{8}") == std::string::npos) {
    // An eight-colour entry (setaf=\E[3%p1%dm) on a terminal that shows
    // sixteen: the bright colours in their own codes.
    return "\x1b[" + std::to_string(brightBase + colour - 8) + "m";
  }
  return terminfo::Format(capability, colour);
}

}  // namespace

std::string ForegroundColour(const TerminalCaps& caps, int colour) {
  return ColourSequence(caps.setForeground, 30, 90, colour);
}

std::string BackgroundColour(const TerminalCaps& caps, int colour) {
  return ColourSequence(caps.setBackground, 40, 100, colour);
}

}  // namespace term

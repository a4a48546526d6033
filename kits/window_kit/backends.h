#pragma once
// The two faces a window kit draws through: a Display that shows the cell
// screen, and an InputSource that yields keys and mouse clicks. The terminal
// provides real ones; tests provide scripted ones.
#include "kits/window_kit/cell_screen.h"

namespace kit {

// The colours a display can show: sixteen, eight (bright foregrounds as
// bold, no bright backgrounds) or none (the monochrome look).
enum class ColourDepth { None, Eight, Sixteen };

struct DisplayOptions {
  bool monochrome = false;         // map colours to the monochrome look
  bool brightBackgrounds = false;  // attribute bit 7 = bright background, not blink
};

class Display {
 public:
  virtual ~Display() = default;
  // Brings the visible screen up to date with `screen`.
  virtual void Show(const CellScreen& screen, const DisplayOptions& options) = 0;
  // The standard beep.
  virtual void Beep() = 0;
  // What it can show, so that a look meant to stand out is one it can tell apart.
  virtual ColourDepth Depth() const { return ColourDepth::Sixteen; }
};

struct InputEvent {
  // WheelUp / WheelDown: one notch of the mouse wheel over a cell.
  enum class Kind { Key, MouseDown, MouseUp, MouseMove, WheelUp, WheelDown };
  Kind kind = Kind::Key;
  int key = 0;     // for Kind::Key: a key code of kit/keys.h
  int column = 0;  // for mouse events: the cell, counted from 1
  int line = 0;
  int button = 0;  // 1 = left, 2 = middle, 3 = right
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Blocks until the next event. Never spins: with nothing to read it waits.
  virtual InputEvent Next() = 0;
  // True when an event can be had without waiting.
  virtual bool Pending() = 0;
};

}  // namespace kit

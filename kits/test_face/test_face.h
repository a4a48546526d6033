#pragma once
// The test face of the window kit: a scripted InputSource that fails loudly
// when it runs dry, and a Display that only counts what it is shown.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "kits/window_kit/backends.h"
#include "kits/window_kit/window_kit.h"

namespace kit {

// Thrown when a routine under test waits for input the script does not have.
// Carries a dump of the screen at that moment.
class ScriptExhausted : public std::runtime_error {
 public:
  explicit ScriptExhausted(const std::string& screenDump)
      : std::runtime_error("the input script ran dry; screen:\n" + screenDump) {}
};

class ScriptedInput : public InputSource {
 public:
  // Queues keys; plain text is typed character by character.
  ScriptedInput& Key(int key);
  ScriptedInput& Keys(std::initializer_list<int> keys);
  ScriptedInput& Type(std::string_view text);
  // A left click (press and release) on a screen cell.
  ScriptedInput& Click(int column, int line, int button = 1);
  // One notch of the mouse wheel over a cell.
  ScriptedInput& Wheel(int column, int line, bool down);
  // Keys typed ahead: they are already waiting (Pending) when the routine
  // gets to them, as keys typed faster than the screen answers are. Every
  // other scripted event counts as typed once the screen asked for it.
  ScriptedInput& TypeAhead(std::string_view text);

  // The screen to dump when the script runs dry (set by TestFace).
  void WatchScreen(const CellScreen* screen) { screen_ = screen; }

  InputEvent Next() override;
  bool Pending() override { return !events_.empty() && events_.front().typedAhead; }
  size_t Remaining() const { return events_.size(); }

 private:
  struct Scripted : InputEvent {
    bool typedAhead = false;
  };
  std::deque<Scripted> events_;
  const CellScreen* screen_ = nullptr;
};

class RecordingDisplay : public Display {
 public:
  void Show(const CellScreen&, const DisplayOptions& options) override {
    ++shows;
    lastOptions = options;
  }
  void Beep() override { ++beeps; }
  ColourDepth Depth() const override { return depth; }
  ColourDepth depth = ColourDepth::Sixteen;  // what the display can show
  int shows = 0;
  int beeps = 0;
  DisplayOptions lastOptions;
};

// A window kit over the scripted input and the recording display.
struct TestFace {
  TestFace();
  ScriptedInput input;
  RecordingDisplay display;
  WindowKit kit;

  std::string TextAt(int column, int line, int length) const {
    return kit.Screen().TextAt(column, line, length);
  }
  std::uint8_t AttrAt(int column, int line) const { return kit.Screen().AttrAt(column, line); }
  std::string Dump() const { return kit.Screen().Dump(); }
};

}  // namespace kit

/*
 * Queues scripted key and mouse events, with builders that return the object so calls chain, and
 * hands the events out in that order, throwing once none is left.
 */
#include "kits/test_face/test_face.h"

namespace kit {

ScriptedInput& ScriptedInput::Key(int key) {
  Scripted e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  events_.push_back(e);
  return *this;
}

ScriptedInput& ScriptedInput::TypeAhead(std::string_view text) {
  for (char c : text) {
    Key(static_cast<unsigned char>(c));
    events_.back().typedAhead = true;
  }
  return *this;
}

ScriptedInput& ScriptedInput::Keys(std::initializer_list<int> keys) {
  for (int k : keys) Key(k);
  return *this;
}

ScriptedInput& ScriptedInput::Type(std::string_view text) {
  for (char c : text) Key(static_cast<unsigned char>(c));
  return *this;
}

ScriptedInput& ScriptedInput::Click(int column, int line, int button) {
  Scripted e;
  e.kind = InputEvent::Kind::MouseDown;
  e.column = column;
  e.line = line;
  e.button = button;
  events_.push_back(e);
  // The release reuses the filled event, so it carries the cell and button of the press.
  e.kind = InputEvent::Kind::MouseUp;
  events_.push_back(e);
  return *this;
}

ScriptedInput& ScriptedInput::Wheel(int column, int line, bool down) {
  Scripted e;
  e.kind = down ? InputEvent::Kind::WheelDown : InputEvent::Kind::WheelUp;
  e.column = column;
  e.line = line;
  events_.push_back(e);
  return *this;
}

InputEvent ScriptedInput::Next() {
  if (events_.empty()) throw ScriptExhausted(screen_ ? screen_->Dump() : std::string("(none)"));
  // Copying to InputEvent slices off typedAhead, which only Pending reads.
  InputEvent e = events_.front();
  events_.pop_front();
  return e;
}

// The screen exists only once kit is built, so it is handed over in the body.
TestFace::TestFace() : kit(display, input) { input.WatchScreen(&kit.Screen()); }

}  // namespace kit

#pragma once
// A compact way to script the drawing form and the screens around it:
// blank-separated tokens, "^" Up, "v" Down, "X" Esc, "E" Enter, "<" Left,
// ">" Right, "PD"/"PU" PgDn/PgUp, "TAB" Tab, a single letter as its key, anything
// else typed as text.
#include <sstream>
#include <string>

#include "kits/test_face/test_face.h"

namespace testsupport {

inline void Play(kit::ScriptedInput& input, const std::string& script) {
  namespace keys = kit::keys;
  std::istringstream tokens(script);
  std::string t;
  while (tokens >> t) {
    if (t == "^") input.Key(keys::Up);
    else if (t == "v") input.Key(keys::Down);
    else if (t == "X") input.Key(keys::Esc);
    else if (t == "E") input.Key(keys::Enter);
    else if (t == "<") input.Key(keys::Left);
    else if (t == ">") input.Key(keys::Right);
    else if (t == "PD") input.Key(keys::PgDn);
    else if (t == "PU") input.Key(keys::PgUp);
    else if (t == "TAB") input.Key(keys::Tab);
    else input.Type(t);
  }
}

}  // namespace testsupport

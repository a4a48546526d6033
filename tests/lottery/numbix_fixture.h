#pragma once
// A whole analyser over the test face, in a fresh working directory.
#include "kits/dos/printer.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/test_face/test_face.h"
#include "lottery/numbix/numbix_app.h"
#include "tests/support/fake_dos.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

struct NumbixFixture {
  TempDir dir;
  kit::TestFace face;
  FakeDos dos;
  ::dos::MemoryPrinter printer;
  sound::RecordingOutput audio;
  lottery::NumbixApp app{{face.kit, dos, printer, audio}, {}, {}};

  kit::ScriptedInput& input() { return face.input; }
  std::string TextAt(int column, int line, int length) const { return face.TextAt(column, line, length); }
  std::uint8_t AttrAt(int column, int line) const { return face.AttrAt(column, line); }
  std::string Dump() const { return face.Dump(); }
};

}  // namespace testsupport

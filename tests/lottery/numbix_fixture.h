#pragma once
// A whole analyser over the test face, in a fresh working directory.
#include "kits/sound_clip/audio_output.h"
#include "lottery/numbix/numbix_app.h"
#include "tests/support/screen_fixture.h"

namespace testsupport {

struct NumbixFixture : ScreenFixture {
  sound::RecordingOutput audio;
  lottery::NumbixApp app{{face.kit, dos, printer, audio}, {}, {}};
};

}  // namespace testsupport

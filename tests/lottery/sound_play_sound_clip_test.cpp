// PlaySoundClip: the five steps from library file to the audio output.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kits/sound_clip/audio_output.h"
#include "kits/sound_clip/clip_format.h"
#include "lottery/screens/play_sound_clip.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A failed build is reported here but does not end the test, because a helper that returns a value
// cannot use ASSERT. The caller then stores whatever text was produced, so read the first failure
// before the later ones.
std::string MakeLibrary(const std::vector<sound::ClipSource>& clips) {
  std::string file, error;
  std::vector<sound::BuiltClip> built;
  EXPECT_TRUE(sound::BuildLibrary(clips, file, built, error)) << error;
  return file;
}

// Neighbouring bytes always differ, so the data holds no runs. Each step adds 37, and each change
// of 50-byte block adds or takes away 200 more, all modulo 256: byte 49 is 21 and byte 50 is 2.
Bytes Pattern(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + (i / 50) % 2 * 200);
  return b;
}

TEST(PlaySoundClip, PlaysTheNamedClipWholeWhenItFits) {
  testsupport::TempDir dir;
  const Bytes error = Pattern(900), file(1200, 0x00);
  dir.Write("lottery.slb", MakeLibrary({{"ERROR", error}, {"FILE", file}}));
  sound::RecordingOutput out;
  // The clip is stored as "ERROR" and asked for as "error", so this call also checks that the
  // lookup ignores case.
  lottery::PlaySoundClip(out, 9000, 9000, "lottery.slb", "error");
  lottery::PlaySoundClip(out, 4864, 4449, "lottery.slb", "FILE");
  ASSERT_EQ(out.played.size(), 2u);
  EXPECT_EQ(out.played[0], error);
  EXPECT_EQ(out.played[1], file);
}

TEST(PlaySoundClip, PlaysWhatFitsTheBuffers) {
  testsupport::TempDir dir;
  const Bytes raw = Pattern(900);  // stored as it is: no runs
  dir.Write("lib.slb", MakeLibrary({{"RAW", raw}, {"RUN", Bytes(3000, 0x11)}}));
  sound::RecordingOutput out;
  // 100 + 1 words of stored data: the first 202 bytes of the clip.
  lottery::PlaySoundClip(out, 9000, 100, "lib.slb", "raw");
  // 50 + 1 words to play into: a run of 3000 bytes stops after 102.
  lottery::PlaySoundClip(out, 50, 9000, "lib.slb", "run");
  ASSERT_EQ(out.played.size(), 2u);
  EXPECT_EQ(out.played[0], Bytes(raw.begin(), raw.begin() + 202));
  EXPECT_EQ(out.played[1], Bytes(102, 0x11));
}

TEST(PlaySoundClip, FailuresPlayNothingAndDoNotStopTheProgram) {
  testsupport::TempDir dir;
  dir.Write("lottery.slb", MakeLibrary({{"ERROR", Pattern(10)}}));
  dir.Write("junk.slb", "CLIP LIBRARY FILE\x1A\xFF\xFF\xFF\x7F and then nothing of use");
  dir.Write("empty.slb", "");
  sound::RecordingOutput out;
  lottery::PlaySoundClip(out, 9000, 9000, "missing.slb", "error");
  lottery::PlaySoundClip(out, 9000, 9000, "lottery.slb", "wheel");
  lottery::PlaySoundClip(out, 9000, 9000, "junk.slb", "error");
  lottery::PlaySoundClip(out, 9000, 9000, "empty.slb", "error");
  // A 41-character name matches no entry and must simply fail the lookup.
  lottery::PlaySoundClip(out, 9000, 9000, "lottery.slb", std::string(41, 'E'));
  // The library and the clip both exist here, so the negative sizes alone must keep the clip from
  // playing.
  lottery::PlaySoundClip(out, -5, -5, "lottery.slb", "error");
  EXPECT_TRUE(out.played.empty());
  // Each call opens the library afresh: a replaced file is read anew.
  dir.Write("lottery.slb", MakeLibrary({{"ERROR", Bytes{1, 2, 3}}}));
  lottery::PlaySoundClip(out, 9000, 9000, "lottery.slb", "error");
  ASSERT_EQ(out.played.size(), 1u);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // more macro arguments.
  EXPECT_EQ(out.played[0], (Bytes{1, 2, 3}));
}

}  // namespace

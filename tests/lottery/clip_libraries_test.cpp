// The clip libraries built into the programs: each parses, holds the clips
// the programs ask for, and each clip fits the buffers its callers pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lottery/common/clip_libraries.h"
#include "kits/sound_clip/sound_kit.h"
#include "tests/support/temp_dir.h"

namespace {

struct Caller {
  const char* library;
  const char* clip;
  int playbackWords;
  int storedWords;
};

TEST(ClipLibraries, EveryClipFitsItsCallersBuffers) {
  const auto libraries = lottery::ClipLibraries();
  ASSERT_EQ(libraries.size(), 2u);
  testsupport::TempDir dir;
  for (const auto& [name, bytes] : libraries) dir.Write(name, bytes);
  EXPECT_TRUE(dir.Exists("lottery.slb"));
  EXPECT_TRUE(dir.Exists("help.slb"));

  const Caller callers[] = {
      {"lottery.slb", "error", 9000, 9000},
      {"help.slb", "file", 4864, 4449},
      {"help.slb", "wheel", 4864, 4449},
      {"help.slb", "strategy", 4864, 4449},
  };
  for (const Caller& c : callers) {
    sound::SoundKit kit;
    ASSERT_EQ(kit.OpenLibrary(c.library), 0) << c.library;
    // Loaded once with room to spare, once into the callers' buffers: the
    // same samples come out when nothing had to be cut.
    std::vector<std::uint8_t> bigPlay(1 << 17), bigStored(1 << 16);
    std::size_t whole = 0;
    ASSERT_EQ(kit.LoadClip(c.clip, bigStored, bigPlay, whole), 0) << c.clip;
    std::vector<std::uint8_t> play(2 * (c.playbackWords + 1)), stored(2 * (c.storedWords + 1));
    std::size_t fitted = 0;
    ASSERT_EQ(kit.LoadClip(c.clip, stored, play, fitted), 0) << c.clip;
    EXPECT_EQ(fitted, whole) << c.clip;
    EXPECT_LT(whole, play.size()) << c.clip << " fills its playback buffer to the brim";
    EXPECT_TRUE(std::equal(play.begin(), play.begin() + static_cast<std::ptrdiff_t>(fitted), bigPlay.begin()))
        << c.clip;
    // At least a fifth of a second, and not a stream of one value.
    EXPECT_GT(whole * 8, static_cast<std::size_t>(sound::kSampleRate / 5)) << c.clip;
    std::size_t changes = 0;
    for (std::size_t i = 1; i < whole; ++i) changes += play[i] != play[i - 1];
    EXPECT_GT(changes, whole / 4) << c.clip;
  }
}

}  // namespace

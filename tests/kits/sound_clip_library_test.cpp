// The clip library reader: header, directory and clip checks, the three
// expansion methods, and the caller's buffer sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kits/sound_clip/clip_format.h"
#include "kits/sound_clip/sound_kit.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One clip as it is to be laid out in a crafted library.
struct Clip {
  std::string name;          // written as given (the kit expects upper case)
  // Selects the expansion: 0 copies, 1 has runs flagged by bit 7, 2 has runs behind a mark. Any
  // other value can be written to test its refusal.
  std::uint8_t method = 0;
  // The bytes as they stand in the file, already in the form of the method; Library does not
  // compress them.
  Bytes stored;
  // Version 1 is the one that loads; the status tests expect -7 for 0 and 2.
  std::uint8_t version = 1;
  std::uint16_t clipMark = 0x55AA;
  // An int, so that -1 lies outside the lengths a 16-bit field can hold.
  int lengthField = -1;      // stored length to write; -1 = stored.size()
};

// Low byte first: 0x55AA is written as AA 55. Bits above the sixteenth are lost in the cast, so v
// must fit a word.
void Word(std::string& f, unsigned v) {
  f.push_back(static_cast<char>(v & 0xFF));
  f.push_back(static_cast<char>(v >> 8));
}

// Low word first, so the four bytes run from lowest to highest.
void Long(std::string& f, std::uint32_t v) {
  Word(f, v & 0xFFFF);
  Word(f, v >> 16);
}

// Header, clips, then the directory, laid out by hand byte for byte.
// `entryMark` replaces the mark of entry `markedEntry`.
std::string Library(const std::vector<Clip>& clips, std::uint16_t entryMark = 0x55BB, std::size_t markedEntry = 0) {
  // The signature takes 18 bytes with its closing 0x1A at index 17. With the four bytes of the
  // directory offset the header is 22 bytes long.
  std::string f = "CLIP LIBRARY FILE\x1A";
  // Holds the place of the directory offset, which is known only after the clips are written.
  Long(f, 0);
  std::vector<std::uint32_t> offsets;
  for (const Clip& c : clips) {
    // Counted from the start of the file and pointing at the clip's 12-byte header, not at its
    // data. The first clip is at 22, its data at 34.
    offsets.push_back(static_cast<std::uint32_t>(f.size()));
    Long(f, 0xDEADBEEF);  // not interpreted
    Word(f, c.clipMark);
    f.push_back(static_cast<char>(c.version));
    f.push_back(static_cast<char>(c.method));
    // A length larger than the data makes a clip that claims to run past the end of the file.
    Word(f, c.lengthField >= 0 ? static_cast<unsigned>(c.lengthField) : static_cast<unsigned>(c.stored.size()));
    Word(f, 0xBEEF);  // not interpreted
    f.append(c.stored.begin(), c.stored.end());
  }
  const auto directory = static_cast<std::uint32_t>(f.size());
  // Fills in the offset at bytes 18 to 21, low byte first. A single clip of one byte puts the
  // directory at 22 + 12 + 1 = 35.
  for (int k = 0; k < 4; ++k) f[18 + k] = static_cast<char>(directory >> (8 * k));
  for (std::size_t i = 0; i < clips.size(); ++i) {
    Word(f, i == markedEntry ? entryMark : 0x55BB);
    // The name has a length byte in front and no zero behind it, so the entry for ERROR takes 2 +
    // 1 + 5 + 4 = 12 bytes.
    f.push_back(static_cast<char>(clips[i].name.size()));
    f += clips[i].name;
    Long(f, offsets[i]);
  }
  return f;
}

struct Loaded {
  // 99 is a status that no test expects, so a value that was never set can't pass for a result.
  int open = 99;
  int status = 99;
  std::size_t length = 12345;  // sentinel: untouched unless the load succeeds
  Bytes play;
  Bytes stored;
};

// Writes `library` as lib.slb, opens it and loads `name` into buffers of
// the given byte sizes, each followed by guard bytes that must stay 0xEE.
Loaded Load(const std::string& library, const std::string& name, std::size_t playBytes = 64,
            std::size_t storedBytes = 64) {
  // Declared before the kit and so destroyed after it: the folder outlives any use the kit makes
  // of the file.
  testsupport::TempDir dir;
  dir.Write("lib.slb", library);
  constexpr std::size_t kGuard = 16;
  Bytes play(playBytes + kGuard, 0xEE), stored(storedBytes + kGuard, 0xEE);
  sound::SoundKit kit;
  Loaded r;
  r.open = kit.OpenLibrary("lib.slb");
  // The spans end before the guard bytes, so the kit is told the smaller size and a write beyond
  // it shows up below.
  r.status = kit.LoadClip(name, std::span(stored).first(storedBytes), std::span(play).first(playBytes), r.length);
  for (std::size_t i = 0; i < kGuard; ++i) {
    EXPECT_EQ(play[playBytes + i], 0xEE) << "playback buffer written past its end";
    EXPECT_EQ(stored[storedBytes + i], 0xEE) << "stored-data buffer written past its end";
  }
  // Cuts the guard off but keeps the unused rest of the buffer, so a test can also check that the
  // whole buffer stayed 0xEE.
  play.resize(playBytes);
  stored.resize(storedBytes);
  r.play = play;
  r.stored = stored;
  // Closing succeeds only with a library open, so Load is for files that open; refused files are
  // tested on a kit of their own.
  EXPECT_EQ(kit.CloseLibrary(), 0);
  return r;
}

// n must not exceed the size of b, or the end iterator is invalid; check the load's status and
// length first.
Bytes Prefix(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

struct ExpandCase {
  const char* what;
  std::uint8_t method;
  Bytes stored;
  Bytes expanded;
};

// In method 1 a byte with bit 7 clear is copied, and one with it set repeats its low seven bits as
// often as the next byte says: 85 03 gives 05 05 05.
TEST(SoundClipLibrary, ExpandsEachMethodThroughTheKit) {
  // Method 2 data begins with a mark, low byte first. A high byte of zero makes it a one-byte
  // mark: after AB 00, the bytes AB 04 FF give four FF, and a plain AB must be stored as AB 01 AB.
  // Otherwise both bytes must match in order: with CD AB as the mark, CD 00 and AB CD are copied
  // as they are. A run cut off by the end of the data writes nothing.
  const ExpandCase cases[] = {
      {"method 0 copies", 0, {0xFF, 0x00, 0x81, 0x7F}, {0xFF, 0x00, 0x81, 0x7F}},
      {"method 1 literals and runs", 1, {0x12, 0x85, 3, 0x7F, 0xFF, 2}, {0x12, 0x05, 0x05, 0x05, 0x7F, 0x7F, 0x7F}},
      {"method 1 count 0 writes nothing", 1, {0x01, 0x90, 0, 0x02}, {0x01, 0x02}},
      {"method 1 run byte at the end has no count", 1, {0x01, 0x90}, {0x01}},
      {"method 2 byte mark", 2, {0xAB, 0x00, 0x11, 0xAB, 4, 0xFF, 0x22, 0xAB, 1, 0xAB}, {0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0x22, 0xAB}},
      {"method 2 byte mark count 0", 2, {0xAB, 0x00, 0xAB, 0, 0x55, 0x66}, {0x66}},
      {"method 2 word mark", 2,
       {0xCD, 0xAB, 0xCD, 0x00, 0xCD, 0xAB, 3, 0x0F, 0xAB, 0xCD}, {0xCD, 0x00, 0x0F, 0x0F, 0x0F, 0xAB, 0xCD}},
      {"method 2 word mark run, then copies", 2,
       {0x34, 0x12, 0x34, 0x12, 2, 0x12, 0x34, 0x56}, {0x12, 0x12, 0x34, 0x56}},
      {"method 2 mark only", 2, {0x07, 0x00}, {}},
      {"method 2 mark cut short", 2, {0x07, 0x00, 0x01, 0x07, 5}, {0x01}},
  };
  for (const ExpandCase& c : cases) {
    const Loaded r = Load(Library({{"TONE", c.method, c.stored}}), "TONE");
    EXPECT_EQ(r.open, 0) << c.what;
    ASSERT_EQ(r.status, 0) << c.what;
    // ASSERT, since Prefix below relies on this length.
    ASSERT_EQ(r.length, c.expanded.size()) << c.what;
    EXPECT_EQ(Prefix(r.play, r.length), c.expanded) << c.what;
    // The stored-data buffer must hold the clip's bytes just as they were in the file, whatever
    // the method.
    EXPECT_EQ(Prefix(r.stored, c.stored.size()), c.stored) << c.what;
  }
}

TEST(SoundClipLibrary, FindsClipsByNameAnyCase) {
  // The clips differ in name length and in size, so a wrong step through the directory or a wrong
  // offset gives other data.
  const std::string lib = Library({{"ERROR", 0, {1, 2}}, {"FILE", 0, {3, 4, 5}}, {"STRATEGY", 0, {6}}});
  const Loaded lower = Load(lib, "file");
  ASSERT_EQ(lower.status, 0);
  EXPECT_EQ(Prefix(lower.play, lower.length), (Bytes{3, 4, 5}));
  const Loaded last = Load(lib, "Strategy");
  ASSERT_EQ(last.status, 0);
  EXPECT_EQ(Prefix(last.play, last.length), (Bytes{6}));
}

struct StatusCase {
  const char* what;
  std::string library;
  std::string name;
  // 0 is success, 2 a name of unusable length, -7 a wrong clip version, and -3 stands for both a
  // name not found and damaged data.
  int status;
};

TEST(SoundClipLibrary, LoadStatuses) {
  const std::string name40(40, 'A');
  const std::string good = Library({{"ERROR", 0, {1, 2, 3}}, {name40, 0, {9}}});
  std::string truncatedEntry = good;
  // The directory comes last in the file, so this removes half of the last entry's four-byte
  // offset.
  truncatedEntry.resize(truncatedEntry.size() - 2);
  // Claims 1000 stored bytes where 3 were written.
  std::string shortData = Library({{"ERROR", 0, {1, 2, 3}, 1, 0x55AA, 1000}});
  // ERRO is the start of a name that exists, so a comparison that ignores the length would wrongly
  // find it. The search stops at the first match: damage behind the wanted entry does no harm,
  // damage in front of or at it ends the search with -3.
  const StatusCase cases[] = {
      {"40 characters", good, name40, 0},
      {"41 characters", good, name40 + "A", 2},
      {"empty name", good, "", 2},
      {"not in the directory", good, "ERRO", -3},
      {"damaged directory mark", Library({{"ERROR", 0, {1}}}, 0x55BC), "ERROR", -3},
      {"damaged mark of a later entry", Library({{"A", 0, {1}}, {"B", 0, {2}}}, 0x1234, 1), "B", -3},
      {"found before the damaged entry", Library({{"A", 0, {1}}, {"B", 0, {2}}}, 0x1234, 1), "a", 0},
      {"entry cut off by the end of the file", truncatedEntry, name40, -3},
      {"wrong clip mark", Library({{"ERROR", 0, {1}, 1, 0x55AB}}), "ERROR", -3},
      {"clip version 2", Library({{"ERROR", 0, {1}, 2}}), "ERROR", -7},
      {"clip version 0", Library({{"ERROR", 0, {1}, 0}}), "ERROR", -7},
      {"unknown method", Library({{"ERROR", 3, {1}}}), "ERROR", -3},
      {"stored data past the end of the file", shortData, "ERROR", -3},
  };
  for (const StatusCase& c : cases) {
    const Loaded r = Load(c.library, c.name);
    // Opening succeeds in every row, as damage in the directory or a clip is reported only by the
    // load.
    EXPECT_EQ(r.open, 0) << c.what;
    EXPECT_EQ(r.status, c.status) << c.what;
    if (c.status != 0) {
      EXPECT_EQ(r.length, 12345u) << c.what << ": expanded length written on failure";
      // 64 is the default playback size of Load. The stored-data buffer is not checked, so a
      // failed load may have filled it.
      EXPECT_EQ(r.play, Bytes(64, 0xEE)) << c.what << ": playback buffer touched on failure";
    }
  }
}

TEST(SoundClipLibrary, OpenRefusesMissingFilesAndWrongSignatures) {
  testsupport::TempDir dir;
  std::string good = Library({{"ERROR", 0, {1}}});
  std::string badEnd = good;
  // Index 17 is the byte that closes the signature.
  badEnd[17] = 0x1B;
  std::string lowerSignature = good;
  // Unlike clip names, the signature must match in case.
  lowerSignature[0] = 'c';
  dir.Write("good.slb", good);
  dir.Write("badend.slb", badEnd);
  dir.Write("lower.slb", lowerSignature);
  // One byte less than the 22-byte header.
  dir.Write("short.slb", good.substr(0, 21));
  dir.Write("empty.slb", "");
  sound::SoundKit kit;
  EXPECT_EQ(kit.OpenLibrary("missing.slb"), -1);
  EXPECT_EQ(kit.OpenLibrary("badend.slb"), -1);
  EXPECT_EQ(kit.OpenLibrary("lower.slb"), -1);
  EXPECT_EQ(kit.OpenLibrary("short.slb"), -1);
  EXPECT_EQ(kit.OpenLibrary("empty.slb"), -1);
  EXPECT_FALSE(kit.LibraryOpen());
  // The 17 characters are the 8 of the file name, the zero and 8 more, so the zero is really part
  // of the string passed in.
  EXPECT_EQ(kit.OpenLibrary(std::string("good.slb\0trailing", 17)), 0) << "the name ends at its zero byte";
  EXPECT_TRUE(kit.LibraryOpen());
  // A failed open leaves no library open, not even the one before.
  EXPECT_EQ(kit.OpenLibrary("missing.slb"), -1);
  EXPECT_FALSE(kit.LibraryOpen());
}

TEST(SoundClipLibrary, LoadAndCloseNeedAnOpenLibrary) {
  sound::SoundKit kit;
  Bytes play(8), stored(8);
  std::size_t length = 77;
  EXPECT_EQ(kit.LoadClip("ERROR", stored, play, length), -1);
  // The caller's length must stay as it was when nothing was loaded.
  EXPECT_EQ(length, 77u);
  EXPECT_EQ(kit.CloseLibrary(), -1);

  testsupport::TempDir dir;
  dir.Write("lib.slb", Library({{"ERROR", 0, {1}}}));
  ASSERT_EQ(kit.OpenLibrary("lib.slb"), 0);
  EXPECT_EQ(kit.CloseLibrary(), 0);
  // Closing brings back the state before the open, with the same status as for a kit that never
  // had a library.
  EXPECT_EQ(kit.LoadClip("ERROR", stored, play, length), -1);
}

TEST(SoundClipLibrary, NeverWritesPastTheCallersBuffers) {
  Bytes raw(40);
  // Each byte equals its index, so data taken from the wrong place can't compare equal.
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i);
  // Stored data longer than the stored-data buffer: only what fits is read and played.
  const Loaded cut = Load(Library({{"LONG", 0, raw}}), "LONG", 64, 10);
  // Cutting the clip short is not an error; the caller learns of it only from the length.
  ASSERT_EQ(cut.status, 0);
  EXPECT_EQ(cut.length, 10u);
  EXPECT_EQ(Prefix(cut.play, 10), Prefix(raw, 10));

  // Expanded data longer than the playback buffer: the run stops at its end.
  const Loaded run = Load(Library({{"RUN", 1, {0x01, 0xAA, 255, 0x02}}}), "RUN", 20, 64);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.length, 20u);
  // 0xAA repeats its low seven bits, 0x2A. After the literal 0x01 only 19 of the 255 fit into 20
  // bytes, and the last literal is not reached.
  Bytes expected(20, 0x2A);
  expected[0] = 0x01;
  EXPECT_EQ(run.play, expected);

  const Loaded m2 = Load(Library({{"RUN", 2, {0x80, 0x00, 0x80, 200, 0x33, 0x44}}}), "RUN", 7, 64);
  ASSERT_EQ(m2.status, 0);
  // Mark 0x80, count 200, value 0x33: the run fills all 7 bytes and 0x44 finds no room.
  EXPECT_EQ(m2.play, Bytes(7, 0x33));

  // No buffers at all.
  const Loaded none = Load(Library({{"RUN", 0, raw}}), "RUN", 0, 0);
  ASSERT_EQ(none.status, 0);
  EXPECT_EQ(none.length, 0u);
}

TEST(SoundClipLibrary, PlaysNoMoreThanTheBufferHolds) {
  sound::SoundKit kit;
  sound::RecordingOutput out;
  const Bytes buffer{1, 2, 3, 4};
  kit.Play(out, buffer, 3);
  // A length above the buffer's size is cut down to the 4 bytes there are.
  kit.Play(out, buffer, 100);
  kit.Play(out, buffer, 0);
  ASSERT_EQ(out.played.size(), 2u) << "an empty clip plays nothing";
  EXPECT_EQ(out.played[0], (Bytes{1, 2, 3}));
  EXPECT_EQ(out.played[1], buffer);
}

// The builder's libraries read back through the kit, for data of each kind.
TEST(SoundClipLibrary, BuiltLibrariesReadBack) {
  // A run count is one byte, so 700 zeros need runs of 255, 255 and 190. At two bytes each that
  // makes the limit of 6 stored bytes checked below.
  Bytes silence(700, 0x00);
  Bytes lowBits, tone, marks;
  // Every value is below 0x80, as method 1 requires, and 0x55 comes in runs of seven to give it
  // something to shorten.
  for (int i = 0; i < 600; ++i) lowBits.push_back(static_cast<std::uint8_t>((i / 7) % 3 == 0 ? 0x55 : i & 0x7F));
  // 0xF0 has bit 7 set, which rules out method 1. Runs of two gain nothing from method 2, where a
  // run with a byte mark takes three bytes, so a plain copy is expected.
  for (int i = 0; i < 600; ++i) tone.push_back(i % 4 < 2 ? 0xF0 : 0x0F);
  for (int i = 0; i < 256 * 3; ++i) marks.push_back(static_cast<std::uint8_t>(i % 256));  // every value, even the mark
  // The long run makes method 2 worthwhile although no byte value is left unused for its mark.
  marks.insert(marks.end(), 300, 0x00);
  const std::vector<sound::ClipSource> sources = {
      {"silence", silence}, {"lowbits", lowBits}, {"tone", tone}, {"marks", marks}, {"empty", {}}};
  std::string file, error;
  std::vector<sound::BuiltClip> built;
  // ASSERT, because the checks below index built, which follows the order of the sources.
  ASSERT_TRUE(sound::BuildLibrary(sources, file, built, error)) << error;
  EXPECT_EQ(built[0].method, 1);
  EXPECT_LE(built[0].storedBytes, 6u);
  EXPECT_EQ(built[1].method, 1);
  EXPECT_EQ(built[2].method, 0);
  EXPECT_EQ(built[3].method, 2);
  for (const sound::ClipSource& s : sources) {
    // The default 64 bytes would cut the clips short; the longest, marks, has 768 + 300 = 1068
    // bytes.
    const Loaded r = Load(file, s.name, 2000, 2000);
    ASSERT_EQ(r.status, 0) << s.name;
    EXPECT_EQ(Prefix(r.play, r.length), s.data) << s.name;
  }
}

// The limits are those LoadClip sets for a name, 1 to 40 characters, so a name that builds can
// also be asked for.
TEST(SoundClipLibrary, BuilderRefusesBadNames) {
  std::string file, error;
  std::vector<sound::BuiltClip> built;
  EXPECT_FALSE(sound::BuildLibrary({{"", {1}}}, file, built, error));
  EXPECT_FALSE(sound::BuildLibrary({{std::string(41, 'X'), {1}}}, file, built, error));
  EXPECT_TRUE(sound::BuildLibrary({{std::string(40, 'X'), {1}}}, file, built, error));
}

TEST(SoundClipLibrary, MethodOneHoldsOnlyBytesWithBitSevenClear) {
  Bytes stored;
  // 0x80 can't be stored as a literal, since bit 7 is what marks a run.
  EXPECT_FALSE(sound::CompressMethod1(Bytes{0x01, 0x80}, stored));
  const Bytes data{0x01, 0x01, 0x01, 0x01, 0x02, 0x7F, 0x7F};
  ASSERT_TRUE(sound::CompressMethod1(data, stored));
  // Four bytes more than needed, so the returned size must come from the data and not from a full
  // buffer.
  Bytes out(data.size() + 4);
  ASSERT_EQ(sound::ExpandClip(1, stored, out), data.size());
  EXPECT_EQ(Prefix(out, data.size()), data);
}

}  // namespace

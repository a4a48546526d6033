// The face's own reading of compiled terminal descriptions against the
// terminfo library's: every entry installed on this machine, then small
// crafted entries in a folder named by $TERMINFO.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "kits/dos/file_io.h"
#include "kits/terminal/terminfo_access.h"
#include "terminfo_reference.h"
#include "tests/support/environment_variable.h"
#include "tests/support/temp_dir.h"

namespace {

// Every capability the face reads (terminal_caps.cpp), and the two whose
// presence makes the library refuse a terminal.
const std::vector<std::string> kStrings = {"cup",   "setaf", "setab", "smcup", "rmcup", "civis", "cnorm", "sgr0",
                                           "bel",   "clear", "el",    "bold",  "rev",   "smul"};
const std::vector<std::string> kFlags = {"hc", "gn", "bce", "am", "xenl"};
const std::vector<std::string> kNumbers = {"colors"};

// Loads `name` both ways and expects the same answers for every
// capability; the library's reading, for further checks.
reference::Description ExpectSameAsLibrary(const std::string& name) {
  SCOPED_TRACE("terminal " + name);
  const reference::Description library = reference::Read(name, kStrings, kFlags, kNumbers);
  const int status = terminfo::Load(name.c_str(), 1);
  EXPECT_EQ(status, library.status);
  if (status != 1 || library.status != 1) return library;
  for (const std::string& capability : kStrings) {
    EXPECT_EQ(terminfo::String(capability.c_str()), library.strings.at(capability)) << capability;
  }
  for (const std::string& capability : kFlags) {
    EXPECT_EQ(terminfo::Flag(capability.c_str()), library.flags.at(capability)) << capability;
  }
  for (const std::string& capability : kNumbers) {
    EXPECT_EQ(terminfo::Number(capability.c_str()), library.numbers.at(capability)) << capability;
  }
  // Filling in is left to the library's tiparm, now with no terminal loaded
  // in it: the same as it gave with the entry loaded.
  for (const auto& [capability, filled] : library.formatted) {
    const std::string text = terminfo::String(capability.c_str());
    for (std::size_t i = 0; i < filled.size(); ++i) {
      std::string ours;
      if (capability == "cup") {
        const auto [line, column] = reference::CursorPlaces()[i];
        ours = terminfo::Format(text, line, column);
      } else {
        ours = terminfo::Format(text, static_cast<int>(i));
      }
      EXPECT_EQ(ours, filled[i]) << capability << " #" << i;
    }
  }
  return library;
}

TEST(TerminfoReader, EveryInstalledEntryReadsAsTheLibraryReadsIt) {
  std::vector<std::string> names;
  for (const char* root : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    std::vector<dos::FolderEntry> folders;
    if (!dos::ListFolder(root, folders)) continue;
    for (const dos::FolderEntry& folder : folders) {
      if (folder.name == "." || folder.name == "..") continue;
      std::vector<dos::FolderEntry> entries;
      if (!dos::ListFolder(std::string(root) + "/" + folder.name, entries)) continue;
      for (const dos::FolderEntry& entry : entries) {
        if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
      }
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  if (names.empty()) GTEST_SKIP() << "no compiled terminal descriptions on this machine";
  int loaded = 0;
  for (const std::string& name : names) loaded += ExpectSameAsLibrary(name).status == 1;
  EXPECT_GT(loaded, 0);
}

// A compiled entry built byte by byte.
struct Built {
  bool wide = false;  // 32-bit numbers (magic 01036)
  std::string names = "fixture|a crafted entry";
  std::vector<int> flags;
  std::vector<int> numbers;
  // Each string: its text, or nullopt for absent (-1); kCancelled for -2.
  std::vector<std::optional<std::string>> strings;
  std::string extended;  // bytes appended after the standard sections
};
const std::string kCancelled = "\x01" "cancelled";

void Put16(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>((value >> 8) & 0xff));
}
void Put32(std::string& out, std::int64_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string Compile(const Built& built) {
  std::string table;
  std::string offsets;
  for (const auto& text : built.strings) {
    if (!text) Put16(offsets, -1);
    else if (*text == kCancelled) Put16(offsets, -2);
    else {
      Put16(offsets, static_cast<int>(table.size()));
      table += *text;
      table.push_back('\0');
    }
  }
  std::string out;
  Put16(out, built.wide ? 01036 : 0432);
  Put16(out, static_cast<int>(built.names.size() + 1));
  Put16(out, static_cast<int>(built.flags.size()));
  Put16(out, static_cast<int>(built.numbers.size()));
  Put16(out, static_cast<int>(built.strings.size()));
  Put16(out, static_cast<int>(table.size()));
  out += built.names;
  out.push_back('\0');
  for (int flag : built.flags) out.push_back(static_cast<char>(flag));
  if (out.size() % 2 != 0) out.push_back('\0');
  for (int number : built.numbers) {
    if (built.wide) Put32(out, number);
    else Put16(out, number);
  }
  out += offsets + table;
  if (out.size() % 2 != 0 && !built.extended.empty()) out.push_back('\0');
  return out + built.extended;
}

// Standard positions: flags am 1, xenl 4, gn 6, hc 7, bce 28; number colors
// 13; strings bel 1, clear 5, el 6, cmdch 9, cup 10, bold 27, smcup 28,
// sgr0 39, setaf 359.
Built Xterm(bool wide) {
  Built built;
  built.wide = wide;
  built.flags.assign(29, 0);
  built.flags[1] = 1;     // am
  built.flags[4] = 1;     // xenl
  built.flags[28] = -2;   // bce, cancelled
  built.numbers.assign(14, -1);
  built.numbers[0] = 80;  // cols
  built.numbers[13] = 8;  // colors
  built.strings.assign(360, std::nullopt);
  built.strings[1] = "\x07";
  built.strings[5] = "\x1b[H\x1b[2J$<50>";
  built.strings[6] = kCancelled;
  built.strings[10] = "\x1b[%i%p1%d;%p2%dH";
  built.strings[27] = "\x1b[1m";
  built.strings[39] = "\x1b(B\x1b[m";
  built.strings[359] = "\x1b[3%p1%dm";
  return built;
}

// An extended section naming one flag "XT" and one string "Ms".
std::string Extended() {
  std::string names = std::string("\x1b]52;%p1%s;%p2%s\x07") + '\0' + "XT" + '\0' + "Ms" + '\0';
  std::string out;
  Put16(out, 1);  // flags
  Put16(out, 0);  // numbers
  Put16(out, 1);  // strings
  Put16(out, 3);  // string table entries in use
  Put16(out, static_cast<int>(names.size()));
  out.push_back(1);
  out.push_back('\0');  // to the even byte
  Put16(out, 0);        // the string's offset
  Put16(out, 0);        // the names' offsets, from the end of the strings
  Put16(out, 3);
  return out + names;
}

class TerminfoFixtures : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  EnvironmentVariable terminfo_{"TERMINFO", dir_.Path().c_str()};
  EnvironmentVariable home_{"HOME", nullptr};
  EnvironmentVariable dirs_{"TERMINFO_DIRS", nullptr};

  void Place(const std::string& name, const std::string& bytes, bool hexFolder = false) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
    dir_.Write((hexFolder ? std::string(hex) : name.substr(0, 1)) + "/" + name, bytes);
  }
};

TEST_F(TerminfoFixtures, LegacyAndWideNumberEntriesReadAsTheLibraryReadsThem) {
  Built legacy = Xterm(false);
  Place("tlegacy", Compile(legacy));
  Built wide = Xterm(true);
  wide.numbers[13] = 0x1000000;  // direct colour: more than 16 bits
  Place("twide", Compile(wide));
  Built extended = Xterm(false);
  extended.extended = Extended();
  Place("textended", Compile(extended));
  Place("thex", Compile(legacy), /*hexFolder=*/true);

  for (const char* name : {"tlegacy", "textended", "thex"}) {
    // The library here reads no hex-named folders: the one entry found
    // where it finds none.
    if (std::string(name) != "thex") ExpectSameAsLibrary(name);
    ASSERT_EQ(terminfo::Load(name, 1), 1) << name;
    EXPECT_EQ(terminfo::String("cup"), "\x1b[%i%p1%d;%p2%dH");
    EXPECT_EQ(terminfo::String("clear"), "\x1b[H\x1b[2J");  // without its padding
    EXPECT_EQ(terminfo::String("el"), "");                   // cancelled
    EXPECT_EQ(terminfo::String("setab"), "");                // past the entry's strings
    EXPECT_EQ(terminfo::Number("colors"), 8);
    EXPECT_TRUE(terminfo::Flag("am"));
    EXPECT_FALSE(terminfo::Flag("bce"));  // cancelled
    EXPECT_EQ(terminfo::Format(terminfo::String("cup"), 4, 9), "\x1b[5;10H");
  }
  ExpectSameAsLibrary("twide");
  ASSERT_EQ(terminfo::Load("twide", 1), 1);
  EXPECT_EQ(terminfo::Number("colors"), 0x1000000);
}

TEST_F(TerminfoFixtures, BrokenEntriesAndRefusedNamesAreNotKnown) {
  const std::string good = Compile(Xterm(false));
  Place("tgood", good);
  struct Case {
    const char* name;
    std::string bytes;  // placed under the name unless empty
  };
  std::string badMagic = good;
  badMagic[0] = 0x1b;
  std::string tooManyStrings = good;
  tooManyStrings[8] = static_cast<char>(0xff);  // 415 and more strings
  tooManyStrings[9] = 0x01;
  Built generic = Xterm(false);
  generic.flags[6] = 1;
  Built hardcopy = Xterm(false);
  hardcopy.flags[7] = 1;
  Built brokenExtended = Xterm(false);
  brokenExtended.extended = Extended().substr(0, 20);
  const Case cases[] = {
      {"ttruncated", good.substr(0, good.size() - 5)},
      {"theader", good.substr(0, 9)},
      {"tempty", std::string()},
      {"tmagic", badMagic},
      {"tstrings", tooManyStrings},
      {"tgeneric", Compile(generic)},
      {"thardcopy", Compile(hardcopy)},
      {"tbrokenext", Compile(brokenExtended)},
      {"tabsent", ""},
      {"t/good", ""},
      {"..", ""},
      {"tgood:x", ""},
  };
  for (const Case& c : cases) {
    if (!c.bytes.empty() || std::string(c.name) == "tempty") Place(c.name, c.bytes);
    ExpectSameAsLibrary(c.name);
    EXPECT_EQ(terminfo::Load(c.name, 1), 0) << c.name;
    EXPECT_EQ(terminfo::String("cup"), "") << c.name;  // nothing is left loaded
  }
  // A name with a control character is refused before any look.
  EXPECT_EQ(terminfo::Load("tgo\x01od", 1), 0);
  EXPECT_EQ(terminfo::Load("tgood", 1), 1);
}

TEST_F(TerminfoFixtures, StringsOutsideTheirTableAreAbsent) {
  std::string bytes = Compile(Xterm(false));
  // The table is the last part: cut off the final NUL, so sgr0... setaf
  // (the last string) runs off the end; and point bel past the table.
  Built built = Xterm(false);
  std::string table;
  for (const auto& text : built.strings) {
    if (text && *text != kCancelled) table += *text + '\0';
  }
  const std::size_t offsets = bytes.size() - table.size() - built.strings.size() * 2;
  std::string unterminated = bytes;
  unterminated.back() = 'm';
  std::string pastTable = bytes;
  pastTable[offsets + 2] = static_cast<char>(0xf0);  // bel at 0x7ff0
  pastTable[offsets + 3] = 0x7f;
  Place("tunterminated", unterminated);
  Place("tpast", pastTable);
  ExpectSameAsLibrary("tunterminated");
  ASSERT_EQ(terminfo::Load("tunterminated", 1), 1);
  EXPECT_EQ(terminfo::String("setaf"), "");
  EXPECT_EQ(terminfo::String("sgr0"), "\x1b(B\x1b[m");
  ExpectSameAsLibrary("tpast");
  ASSERT_EQ(terminfo::Load("tpast", 1), 1);
  EXPECT_EQ(terminfo::String("bel"), "");
}

TEST_F(TerminfoFixtures, SearchOrderFirstFolderThatHoldsTheEntryWins) {
  Built first = Xterm(false);
  first.numbers[13] = 16;
  testsupport::TempDir other;
  Place("torder", Compile(Xterm(false)));  // $TERMINFO: 8 colours
  other.Write("t/torder", Compile(first));  // 16 colours
  other.Write("t/tonly", Compile(first));
  {
    EnvironmentVariable dirs("TERMINFO_DIRS", (std::string("::") + other.Path().string()).c_str());
    ExpectSameAsLibrary("torder");
    ASSERT_EQ(terminfo::Load("torder", 1), 1);
    EXPECT_EQ(terminfo::Number("colors"), 8);
    ExpectSameAsLibrary("tonly");
    ASSERT_EQ(terminfo::Load("tonly", 1), 1);
    EXPECT_EQ(terminfo::Number("colors"), 16);
  }
  {
    EnvironmentVariable home("HOME", other.Path().c_str());
    other.Write(".terminfo/t/thome", Compile(first));
    ExpectSameAsLibrary("thome");
    EXPECT_EQ(terminfo::Load("thome", 1), 1);
  }
}

TEST_F(TerminfoFixtures, APrototypeCommandCharacterIsLeftAsTheLibraryLeavesIt) {
  Built built = Xterm(false);
  built.strings[9] = "%";  // cmdch
  built.strings[27] = "%1m";
  Place("tcommand", Compile(built));
  EnvironmentVariable cc("CC", "!");
  ExpectSameAsLibrary("tcommand");
  ASSERT_EQ(terminfo::Load("tcommand", 1), 1);
  EXPECT_EQ(terminfo::String("bold"), "%1m");
}

}  // namespace

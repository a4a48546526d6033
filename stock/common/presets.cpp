/*
 * Reads and writes a small keyword file of defaults and checks it in both directions. ReadPresets
 * puts the built-in defaults in place first, loads the text under a size limit and gives it to
 * ParsePresets, which fills a copy line by line and hands it over only when the four keys were
 * each seen once and the lengths agree. SavePresets applies the same length check before it
 * writes, so a pair that reading would refuse is not stored. The line readers say only what is
 * wrong; their callers add the line number, key and file name.
 */
#include "stock/common/presets.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "kits/dos/file_io.h"
#include "stock/common/stock_files.h"

namespace stock {

namespace {

// A sound file is a few hundred bytes; anything far larger is not one, and
// is not read into memory to find that out.
constexpr std::int64_t kLargestPresetsFile = 64 * 1024;

// The words are views into `line` and live only as long as its text. Runs of blanks and tabs give
// no empty words, so the first character of a word can be read without a test.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A whole number of decimal digits only, within [low, high].
bool WholeNumber(std::string_view word, int low, int high, int& value) {
  // Four digits cannot overflow an int, so the result of from_chars needs no look. `value` is
  // written even when the range test then fails: 1000 against a limit of 999 stores 1000 and
  // returns false.
  if (word.empty() || word.size() > 4) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  std::from_chars(word.data(), word.data() + word.size(), value);
  return value >= low && value <= high;
}

std::string Quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

bool ReadColours(const std::vector<std::string_view>& words, std::array<int, 16>& colours, std::string& why) {
  // The key itself is the first word, hence 17 words for 16 colours and the + 1 below.
  if (words.size() != 17) {
    why = "needs 16 colour numbers, has " + std::to_string(words.size() - 1);
    return false;
  }
  for (int i = 0; i < 16; ++i) {
    // A fault halfway leaves the earlier colours already changed; this does no harm because
    // ParsePresets passes its own copy.
    if (!WholeNumber(words[static_cast<std::size_t>(i) + 1], 0, 15, colours[static_cast<std::size_t>(i)])) {
      why = "colour " + std::to_string(i) + " is " + Quoted(words[static_cast<std::size_t>(i) + 1]) +
            ", not a number from 0 to 15";
      return false;
    }
  }
  return true;
}

bool ReadLengths(const std::vector<std::string_view>& words, StockPresets& p, std::string& why) {
  if (words.size() != 4) {
    why = "needs the long, short and chord lengths (a number or -), has " + std::to_string(words.size() - 1) +
          " values";
    return false;
  }
  static constexpr const char* kNames[] = {"long index", "short index", "chord"};
  // The pointers stand in the same order as kNames and the words of the line, so one index serves
  // all three.
  std::optional<int>* lengths[] = {&p.longLength, &p.shortLength, &p.chordLength};
  for (int i = 0; i < 3; ++i) {
    std::string_view word = words[static_cast<std::size_t>(i) + 1];
    int value = 0;
    // Looked at before the number test, which takes digits only and would refuse the dash.
    if (word == "-") {
      lengths[i]->reset();
    } else if (WholeNumber(word, 0, MaxPresetLength, value)) {
      *lengths[i] = value;
    } else {
      why = std::string("the ") + kNames[i] + " length is " + Quoted(word) + ", not a number from 0 to " +
            std::to_string(MaxPresetLength) + " or -";
      return false;
    }
  }
  return true;
}

std::string ColourLine(const char* key, const std::array<int, 16>& colours) {
  std::string line = key;
  for (int c : colours) line += " " + std::to_string(c);
  return line + "\r\n";
}

std::string LengthWord(const std::optional<int>& length) { return length ? std::to_string(*length) : "-"; }

std::string PathIn(const std::string& folder) {
  // An empty folder must give the bare name: with the slash in front it would point to the root.
  return folder.empty() ? std::string(PresetsFileName) : folder + "/" + PresetsFileName;
}

}  // namespace

std::array<std::int16_t, 32> StockPresets::Palette() const {
  std::array<std::int16_t, 32> palette{};
  for (int i = 0; i < 16; ++i) {
    // The mask keeps each colour within 0 to 15 whatever the field holds, so the largest
    // background entry is 16 * 15 = 240. Background 9 with its own colour 9 lands in element 25 as
    // 144.
    palette[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(foreground[static_cast<std::size_t>(i)] & 0x0F);
    palette[static_cast<std::size_t>(16 + i)] =
        static_cast<std::int16_t>(16 * (background[static_cast<std::size_t>(i)] & 0x0F));
  }
  return palette;
}

StockPresets DefaultPresets() {
  StockPresets p;
  for (int i = 0; i < 16; ++i) p.foreground[static_cast<std::size_t>(i)] = p.background[static_cast<std::size_t>(i)] = i;
  p.entryMode = EntryFullPrice;
  return p;
}

// The key words must be spelled as in kKeys of ParsePresets, which also passes over the two #
// lines. The values are written as they are, without a range check.
std::string PresetsText(const StockPresets& p) {
  std::string text = "# THE MARKETEER defaults, written by PRESETS\r\n";
  text += "# colour numbers 0-15; lengths: long short chord (- = blank); entry-mode: 1 full price, "
          "2 volume & close, 3 close only\r\n";
  text += ColourLine("foreground", p.foreground);
  text += ColourLine("background", p.background);
  text += "lengths " + LengthWord(p.longLength) + " " + LengthWord(p.shortLength) + " " + LengthWord(p.chordLength) +
          "\r\n";
  text += "entry-mode " + std::to_string(p.entryMode) + "\r\n";
  return text;
}

std::optional<std::string> PresetLengthsFault(const StockPresets& p) {
  // Equal lengths are refused too: 30 and 10 pass, 10 and 10 do not. With either one left blank
  // there is nothing to compare, and the chord length plays no part.
  if (p.longLength && p.shortLength && *p.longLength <= *p.shortLength)
    return "the long index length (" + std::to_string(*p.longLength) + ") must be greater than the short one (" +
           std::to_string(*p.shortLength) + ")";
  return std::nullopt;
}

bool ParsePresets(std::string_view text, StockPresets& presets, std::string& error) {
  StockPresets read = DefaultPresets();
  static constexpr const char* kKeys[] = {"foreground", "background", "lengths", "entry-mode"};
  // For each key the line it was found on; 0 can mean not yet seen because lines count from 1. The
  // number serves later messages as well.
  int seenOn[4] = {0, 0, 0, 0};
  int lineNumber = 0;
  // An editor that saves UTF-8 may put a byte order mark before line 1.
  std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // A last line without a line end is still read, and then the position moves to the end of the
    // text so the loop stops.
    at = end == std::string_view::npos ? text.size() : end + 1;
    // Counted before blank and # lines are passed over, so messages give the number an editor
    // shows.
    ++lineNumber;
    // Without this the CR would stick to the last word, and 15 followed by CR would be no number.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    int key = -1;
    for (int k = 0; k < 4; ++k)
      if (words[0] == kKeys[k]) key = k;
    if (key < 0) {
      error = where + Quoted(words[0]) + " is not one of foreground, background, lengths, entry-mode";
      return false;
    }
    if (seenOn[key] != 0) {
      error = where + kKeys[key] + " is given a second time (first on line " + std::to_string(seenOn[key]) + ")";
      return false;
    }
    seenOn[key] = lineNumber;
    std::string why;
    bool sound = true;
    switch (key) {
      case 0: sound = ReadColours(words, read.foreground, why); break;
      case 1: sound = ReadColours(words, read.background, why); break;
      case 2: sound = ReadLengths(words, read, why); break;
      default:
        // WholeNumber may write a mode out of range into `read`, but the failure below returns
        // before `read` is handed over.
        sound = words.size() == 2 && WholeNumber(words[1], EntryFullPrice, EntryCloseOnly, read.entryMode);
        if (!sound) why = "needs one of 1 (full price), 2 (volume & close), 3 (close only)";
        break;
    }
    if (!sound) {
      error = where + kKeys[key] + " " + why;
      return false;
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (seenOn[k] == 0) {
      error = std::string("the line \"") + kKeys[k] + " ...\" is missing";
      return false;
    }
  }
  // Waits until the four keys are known to be there, so the line number of the lengths is never 0
  // here.
  if (auto fault = PresetLengthsFault(read)) {
    error = "line " + std::to_string(seenOn[2]) + ": " + *fault;
    return false;
  }
  presets = read;
  return true;
}

PresetsRead ReadPresets(StockPresets& presets, std::string& error, const std::string& folder) {
  // Set before anything can fail. ParsePresets leaves `presets` alone on a fault, so the defaults
  // stay in place for Absent and Damaged alike.
  presets = DefaultPresets();
  std::string text;
  int fault = 0;
  if (!dos::ReadWholeFile(PathIn(folder), text, fault, kLargestPresetsFile)) {
    // A missing file is an ordinary case: `error` is not touched and need not be shown.
    if (fault == ENOENT) return PresetsRead::Absent;
    error = std::string(PresetsFileName) +
            (fault == EFBIG ? " is larger than " + std::to_string(kLargestPresetsFile / 1024) +
                                  " KB, far more than a defaults file holds"
                            : " cannot be read: " + dos::FileErrorText(fault));
    return PresetsRead::Damaged;
  }
  std::string why;
  if (!ParsePresets(text, presets, why)) {
    error = std::string(PresetsFileName) + ", " + why;
    return PresetsRead::Damaged;
  }
  return PresetsRead::Read;
}

bool SavePresets(const StockPresets& presets, std::string& error, const std::string& folder) {
  if (auto fault = PresetLengthsFault(presets)) {
    error = *fault;
    return false;
  }
  if (int rc = dos::WriteFileAtomically(PathIn(folder), PresetsText(presets))) {
    error = std::string(PresetsFileName) + " cannot be written: " + dos::FileErrorText(rc);
    return false;
  }
  return true;
}

std::string PresetLengthField(const std::optional<int>& length) {
  std::string text = length ? std::to_string(*length) : std::string();
  // Pads to three characters but would also cut a longer number; lengths up to MaxPresetLength,
  // 999, fit exactly.
  text.resize(3, ' ');
  return text;
}

}  // namespace stock

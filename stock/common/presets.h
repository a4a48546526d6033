#pragma once
// The stock programs' defaults, kept in presets.cfg in the stock folder
// (PRESETS writes it, the launcher and the tracker's Add read it):
//
//   # THE MARKETEER defaults, written by PRESETS
//   foreground 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15
//   background 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15
//   lengths 30 10 5
//   entry-mode 1
//
// foreground: the colours F0 to F15, background: B0 to B15, each a colour
// number 0 to 15 (a screen colour Fi + Bj is the text attribute
// F + 16 * B; backgrounds 8 to 15 are the bright ones). lengths: the long
// index, short index and chord lengths a new stock is offered, each 0 to 999
// or "-" for a field left blank. entry-mode: the price entry a new stock is
// offered first, 1 full price, 2 volume and close, 3 close only. Blank lines
// and lines starting with # are passed over; every key is there once.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stock {

inline constexpr const char* PresetsFileName = "presets.cfg";
inline constexpr int MaxPresetLength = 999;

struct StockPresets {
  // Colour numbers 0 to 15: F0..F15, then B0..B15.
  std::array<int, 16> foreground{};
  std::array<int, 16> background{};
  // Offered in the index setting box of a new stock; nothing: a blank field.
  std::optional<int> longLength, shortLength, chordLength;
  int entryMode = 1;  // EntryFullPrice, EntryVolumeClose or EntryCloseOnly

  bool operator==(const StockPresets&) const = default;

  // The hand-over block's palette: Fi, then Bj = 16 * colour.
  std::array<std::int16_t, 32> Palette() const;
};

// What a stock folder without presets.cfg gets: the sixteen text colours in
// their own order (Fi = i, Bj = 16 * j, the colours every screen of the
// tracker was laid out in), no lengths offered, full price entry first.
StockPresets DefaultPresets();

// The file's text (CR LF line ends).
std::string PresetsText(const StockPresets& presets);

// Reads the file's text. False with a message naming the line and what is
// wrong with it (`presets` untouched) for anything but a whole, sound file.
bool ParsePresets(std::string_view text, StockPresets& presets, std::string& error);

// Why two offered lengths cannot stand together (the long one must be the
// longer, as the index setting box asks), or nothing.
std::optional<std::string> PresetLengthsFault(const StockPresets& presets);

enum class PresetsRead {
  Read,     // the file was there and sound
  Absent,   // no file: the defaults
  Damaged,  // the file cannot be read or is not sound: the defaults, `error` says why
};

// presets.cfg of `folder` (empty: the working directory). Anything but Read
// leaves the defaults in `presets`, never part of a damaged file.
PresetsRead ReadPresets(StockPresets& presets, std::string& error, const std::string& folder = "");

// Replaces presets.cfg of `folder` atomically. False with a message.
bool SavePresets(const StockPresets& presets, std::string& error, const std::string& folder = "");

// The three texts of the index setting box's fields, blank-padded to three
// characters ("30 ", "   " for a length not offered).
std::string PresetLengthField(const std::optional<int>& length);

}  // namespace stock

#pragma once
// RANDOMNO.DAT: a random-access file of 2-byte little-endian records
// (record n at byte 2(n-1)). Records 1..5000 hold the index sequence the
// ticket builder consumes; 5007..5009 hold the three user settings.
// A record beyond the end of the file reads as 0.
#include <cstdint>
#include <string>
#include <vector>

namespace lottery {

inline constexpr const char* SettingsFileName = "RANDOMNO.DAT";
inline constexpr int IndexSequenceLength = 5000;
inline constexpr int MonochromeRecord = 5007;
inline constexpr int SoundOnRecord = 5008;
inline constexpr int BiasOnRecord = 5009;
inline constexpr int SettingsRecordCount = 5009;

struct Settings {
  std::int16_t monochrome = 0;  // 1 = monochrome display
  std::int16_t soundOn = 0;     // 1 = sound clips, 0 = beeps
  std::int16_t biasOn = 0;      // 1 = older drawings weigh less
};

// Record `record` (from 1); 0 when the file or the record is missing.
std::int16_t ReadSettingsRecord(const std::string& path, int record);
// Writes one record in place, extending the file with zero records when it
// is shorter. False when the file cannot be opened or written.
bool WriteSettingsRecord(const std::string& path, int record, std::int16_t value);

// The records as they are, whatever they hold (a missing file reads as 0).
Settings LoadSettings(const std::string& path);

// The values the records hold: the index sequence 1 to IndexSequenceMost
// (the default sequence and every file laid out so far), the settings 0 or 1.
inline constexpr int IndexSequenceMost = 20;
// The one check of the file as a whole, for every program that reads it:
// why its records are not what a settings file holds, as the end of a
// sentence about it ("record 17 holds 0, where the index sequence holds 1
// to 20", "is missing", "cannot be read: ..."), or "" when they are:
// records 1..5000 all there and each 1 to 20, the three settings (when
// there) 0 or 1, and no more than 5009 records.
std::string SettingsFileFault(const std::string& path);

// Why the settings file cannot be used, as a sentence naming it
// ("RANDOMNO.DAT record 17 holds 0, where ..."; "RANDOMNO.DAT cannot be
// read: not a regular file ..."), or "" when it is sound or missing: a
// missing file gives the settings 0 and no index sequence.
std::string SettingsFileProblem(const std::string& path);

// The settings start-up takes: the file's when it is sound or missing;
// colour, sound off and bias off when SettingsFileProblem refuses it, and
// `problem` then says why (a damaged record is never taken as a setting).
Settings LoadSettings(const std::string& path, std::string& problem);

// Writes one setting into a sound file: "" when written; otherwise the
// sentence for the screen, and nothing is written. A damaged file is never
// written to, and a missing one is not made up of zero records (it would
// hold no index sequence).
std::string SaveSetting(const std::string& path, int record, std::int16_t value);

// The index sequence of a file SettingsFileFault passes; otherwise none,
// and `problem` is the sentence naming the file and its fault (a missing
// file too).
std::vector<std::int16_t> ReadCheckedIndexSequence(const std::string& path, std::string& problem);

// Records 1..5000 (missing ones as 0), read in one go.
std::vector<std::int16_t> ReadIndexSequence(const std::string& path);

// The fixed series shipped in a new settings file: values 1..20 from a
// fixed-seed generator of our own, identical on every machine.
std::vector<std::int16_t> DefaultIndexSequence();
// Creates `path` with the default sequence and zeroed settings (colour,
// sound off, bias off). Never touches an existing file: false then, and
// false when the file cannot be written.
bool WriteDefaultSettingsFile(const std::string& path);

}  // namespace lottery

/*
 * Reads, checks and writes a file of 2-byte records that holds the index sequence and three
 * settings. FaultOfRead judges a whole file; SettingsFileFault, SettingsFileProblem, the
 * LoadSettings with `problem`, SaveSetting and ReadCheckedIndexSequence rest on it.
 * ReadSettingsRecord, WriteSettingsRecord, the plain LoadSettings and ReadIndexSequence take the
 * records unchecked. No state is kept between calls.
 */
#include "lottery/common/settings_file.h"

#include <cerrno>
#include <cstdint>

#include "kits/dos/file_io.h"
#include "kits/dos/le_bytes.h"

namespace lottery {

namespace {

// SettingsFileFault's words for a file that is not there.
constexpr const char* kMissing = "is missing";

// Reads up to `count` records from record `first` on; missing ones stay 0.
std::vector<std::int16_t> ReadRecords(const std::string& path, int first, int count) {
  // The zeros stand for whatever cannot be read: a failed open or read still gives `count` values,
  // and callers cannot tell them from stored zeros.
  std::vector<std::int16_t> values(static_cast<std::size_t>(count), 0);
  dos::File file;
  if (dos::OpenFile(path, dos::OpenMode::Read, file) != 0) return values;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 2);
  std::size_t got = 0;
  if (file.ReadAt(bytes.data(), bytes.size(), static_cast<std::int64_t>(first - 1) * 2, got) != 0) return values;
  // A lone last byte is dropped: with got = 3, bytes 0 and 1 make a record and byte 2 is ignored.
  for (std::size_t i = 0; i + 1 < got; i += 2) values[i / 2] = dos::LoadI16(&bytes[i]);
  return values;
}

// A 32-bit xorshift generator, written out so the sequence never depends on
// a library's engine or distribution.
struct XorShift32 {
  // Must not start at 0: shifts and XORs of 0 give 0 again, so the generator would never leave it.
  std::uint32_t state;
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};

}  // namespace

std::int16_t ReadSettingsRecord(const std::string& path, int record) {
  if (record < 1) return 0;
  return ReadRecords(path, record, 1)[0];
}

bool WriteSettingsRecord(const std::string& path, int record, std::int16_t value) {
  if (record < 1) return false;
  dos::File file;
  if (dos::OpenFile(path, dos::OpenMode::ReadWriteCreate, file) != 0) return false;
  const std::int64_t offset = static_cast<std::int64_t>(record - 1) * 2;
  std::int64_t size = 0;
  if (file.Size(size) != 0) return false;
  // Fill the gap with explicit zero records rather than leaving a hole.
  if (size < offset) {
    // With 10000 bytes in the file and record 5007 to write, the offset is 10012, so 12 zero bytes
    // become records 5001 to 5006.
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(offset - size), 0);
    if (file.WriteAt(zeros.data(), zeros.size(), size) != 0) return false;
  }
  std::uint8_t bytes[2];
  dos::StoreI16(bytes, value);
  return file.WriteAt(bytes, 2, offset) == 0 && file.Close() == 0;
}

namespace {

// What is wrong with a settings file read whole into `bytes` (`error` from
// the read); "" when nothing is.
std::string FaultOfRead(bool read, const std::string& bytes, int error) {
  constexpr std::int64_t kMostBytes = static_cast<std::int64_t>(SettingsRecordCount) * 2;
  // `error` counts only when the read failed; EFBIG answers the size limit that ReadSettingsBytes
  // passes, 10018 bytes.
  if (!read)
    return error == EFBIG    ? "is larger than " + std::to_string(kMostBytes) + " bytes (" +
                                   std::to_string(SettingsRecordCount) + " records of 2 bytes)"
           : error == ENOENT ? std::string(kMissing)
                             : "cannot be read: " + dos::FileErrorText(error);
  const std::size_t records = bytes.size() / 2;
  // An even size from 10000 bytes up passes, so a file may end before the settings; RecordOf then
  // gives 0 for them.
  if (bytes.size() % 2 != 0 || records < static_cast<std::size_t>(IndexSequenceLength))
    return "is " + std::to_string(bytes.size()) + " bytes long, too short for the " +
           std::to_string(IndexSequenceLength) + " records of the index sequence";
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (int record = 1; record <= static_cast<int>(records); ++record) {
    const int value = dos::LoadI16(data + 2 * (record - 1));
    // The range test needs the three setting records to stay consecutive. Records 5001 to 5006
    // fall under neither check and may hold anything.
    const bool setting = record >= MonochromeRecord && record <= BiasOnRecord;
    if (record <= IndexSequenceLength && (value < 1 || value > IndexSequenceMost))
      return "record " + std::to_string(record) + " holds " + std::to_string(value) +
             ", where the index sequence holds 1 to " + std::to_string(IndexSequenceMost);
    if (setting && value != 0 && value != 1)
      return "record " + std::to_string(record) + " holds " + std::to_string(value) + ", where a setting is 0 or 1";
  }
  return "";
}

bool ReadSettingsBytes(const std::string& path, std::string& bytes, int& error) {
  return dos::ReadWholeFile(path, bytes, error, static_cast<std::int64_t>(SettingsRecordCount) * 2);
}

// Record `record` of a file read whole; 0 past its end.
std::int16_t RecordOf(const std::string& bytes, int record) {
  const std::size_t at = static_cast<std::size_t>(record - 1) * 2;
  if (at + 2 > bytes.size()) return 0;
  return dos::LoadI16(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at);
}

}  // namespace

std::string SettingsFileFault(const std::string& path) {
  std::string bytes;
  int error = 0;
  const bool read = ReadSettingsBytes(path, bytes, error);
  return FaultOfRead(read, bytes, error);
}

Settings LoadSettings(const std::string& path) {
  // One read of three records from 5007 on, so the order of the record numbers must match the
  // order of the fields in Settings.
  const auto records = ReadRecords(path, MonochromeRecord, 3);
  return Settings{records[0], records[1], records[2]};
}

std::string SettingsFileProblem(const std::string& path) {
  const std::string fault = SettingsFileFault(path);
  if (fault.empty() || fault == kMissing) return "";
  return std::string(SettingsFileName) + " " + fault;
}

Settings LoadSettings(const std::string& path, std::string& problem) {
  // One read serves the checks and the settings.
  std::string bytes;
  int error = 0;
  const bool read = ReadSettingsBytes(path, bytes, error);
  const std::string fault = FaultOfRead(read, bytes, error);
  problem = fault.empty() || fault == kMissing ? "" : std::string(SettingsFileName) + " " + fault;
  // A missing file leaves `problem` empty but `read` false, and so takes the defaults here without
  // a complaint.
  if (!problem.empty() || !read) return Settings{};
  return Settings{RecordOf(bytes, MonochromeRecord), RecordOf(bytes, SoundOnRecord), RecordOf(bytes, BiasOnRecord)};
}

std::string SaveSetting(const std::string& path, int record, std::int16_t value) {
  // A missing file counts as a fault here too. Once this passes, all 5000 sequence records exist,
  // so the zero filling in WriteSettingsRecord can only touch records after them. The value itself
  // is not checked: a setting other than 0 or 1 would make the next check refuse the file.
  if (const std::string fault = SettingsFileFault(path); !fault.empty())
    return "The setting was not written: " + std::string(SettingsFileName) + " " + fault + ".";
  if (!WriteSettingsRecord(path, record, value))
    return "The setting could not be written to " + std::string(SettingsFileName) + ".";
  return "";
}

std::vector<std::int16_t> ReadCheckedIndexSequence(const std::string& path, std::string& problem) {
  const std::string fault = SettingsFileFault(path);
  problem = fault.empty() ? "" : std::string(SettingsFileName) + " " + fault;
  return fault.empty() ? ReadIndexSequence(path) : std::vector<std::int16_t>{};
}

std::vector<std::int16_t> ReadIndexSequence(const std::string& path) {
  return ReadRecords(path, 1, IndexSequenceLength);
}

std::vector<std::int16_t> DefaultIndexSequence() {
  XorShift32 generator{0x5EED1991u};
  std::vector<std::int16_t> sequence(IndexSequenceLength);
  // The remainder 0 to 19 becomes 1 to 20. The 20 must not exceed IndexSequenceMost, or
  // SettingsFileFault would refuse a newly made file.
  for (auto& value : sequence) value = static_cast<std::int16_t>(generator.Next() % 20 + 1);
  return sequence;
}

bool WriteDefaultSettingsFile(const std::string& path) {
  dos::ByteWriter out;
  for (const std::int16_t value : DefaultIndexSequence()) out.I16(value);
  // Nine zero records, 5001 to 5009, bring the file to 10018 bytes, exactly the most that
  // FaultOfRead accepts.
  for (int record = IndexSequenceLength + 1; record <= SettingsRecordCount; ++record) out.I16(0);
  // Never replaces an existing file (the user's settings).
  return dos::CreateFileAtomically(path, out.Take()) == 0;
}

}  // namespace lottery

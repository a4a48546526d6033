#include "lottery/common/settings_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

namespace lottery {

namespace {

// Reads up to `count` records from record `first` on; missing ones stay 0.
std::vector<std::int16_t> ReadRecords(const std::string& path, int first, int count) {
  std::vector<std::int16_t> values(static_cast<std::size_t>(count), 0);
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return values;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * 2);
  std::size_t got = 0;
  const off_t offset = static_cast<off_t>(first - 1) * 2;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  for (std::size_t i = 0; i + 1 < got; i += 2)
    values[i / 2] = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return values;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A 32-bit xorshift generator, written out so the sequence never depends on
// a library's engine or distribution.
struct XorShift32 {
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
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
  if (fd < 0) return false;
  const off_t offset = static_cast<off_t>(record - 1) * 2;
  bool ok = true;
  struct stat info {};
  if (::fstat(fd, &info) != 0) ok = false;
  // Fill the gap with explicit zero records rather than leaving a hole.
  if (ok && info.st_size < offset) {
    const std::vector<unsigned char> zeros(static_cast<std::size_t>(offset - info.st_size), 0);
    ok = WriteAll(fd, zeros.data(), zeros.size(), info.st_size);
  }
  const std::uint16_t raw = static_cast<std::uint16_t>(value);
  const unsigned char bytes[2] = {static_cast<unsigned char>(raw & 0xFF), static_cast<unsigned char>(raw >> 8)};
  if (ok) ok = WriteAll(fd, bytes, 2, offset);
  if (::close(fd) != 0) ok = false;
  return ok;
}

Settings LoadSettings(const std::string& path) {
  const auto records = ReadRecords(path, MonochromeRecord, 3);
  return Settings{records[0], records[1], records[2]};
}

std::vector<std::int16_t> ReadIndexSequence(const std::string& path) {
  return ReadRecords(path, 1, IndexSequenceLength);
}

std::vector<std::int16_t> DefaultIndexSequence() {
  XorShift32 generator{0x5EED1991u};
  std::vector<std::int16_t> sequence(IndexSequenceLength);
  for (auto& value : sequence) value = static_cast<std::int16_t>(generator.Next() % 20 + 1);
  return sequence;
}

bool WriteDefaultSettingsFile(const std::string& path) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(SettingsRecordCount) * 2, 0);
  const auto sequence = DefaultIndexSequence();
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const auto raw = static_cast<std::uint16_t>(sequence[i]);
    bytes[2 * i] = static_cast<unsigned char>(raw & 0xFF);
    bytes[2 * i + 1] = static_cast<unsigned char>(raw >> 8);
  }
  // O_EXCL: an existing file (the user's settings) is never replaced.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size(), 0) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

}  // namespace lottery

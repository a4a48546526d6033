#pragma once
// Small helpers shared by the fuzz targets: taking control bytes off the
// front of an input, and a scratch file for readers that only take a path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Hands out the input piece by piece; past the end every byte reads as 0.
class InputCursor {
 public:
  InputCursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  // Up to `count` bytes (fewer at the end of the input).
  std::string_view Take(std::size_t count) {
    if (count > size_ - pos_) count = size_ - pos_;
    std::string_view piece(reinterpret_cast<const char*>(data_ + pos_), count);
    pos_ += count;
    return piece;
  }
  std::string_view Rest() { return Take(size_ - pos_); }
  bool AtEnd() const { return pos_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A file of a given name in a fresh folder of the temporary folder; both
// are removed when the object goes.
class ScratchFile {
 public:
  explicit ScratchFile(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    folder_ = pattern + "/";
    path_ = folder_ + name;
  }
  ~ScratchFile() {
    std::remove(path_.c_str());
    ::rmdir(folder_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return path_; }
  const std::string& Folder() const { return folder_; }  // ends in '/'
  // Replaces the file's content; aborts when it cannot be written, since a
  // run on a stale file would test nothing.
  void Write(std::string_view bytes) const {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) std::abort();
  }

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace fuzz

#pragma once
// Little-endian byte forms of the records the data files and hand-over
// blocks hold: 16-, 32- and 64-bit integers and IEEE single precision.
//
//   Store16/Load16 ...   a value at a fixed place of a record buffer
//   ByteWriter           appends values to a byte string
//   ByteReader           takes values in order; reading past the end gives 0
//                        and makes Ok() false for good, so a decoder checks
//                        once at the end instead of after every field
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace dos {

inline void Store16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFFu);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline std::uint16_t Load16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline void Store32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFFu);
}
inline std::uint32_t Load32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}
inline void Store64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFFu);
}
inline std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}
inline void StoreI16(std::uint8_t* p, std::int16_t v) { Store16(p, static_cast<std::uint16_t>(v)); }
inline std::int16_t LoadI16(const std::uint8_t* p) { return static_cast<std::int16_t>(Load16(p)); }
inline void StoreFloat(std::uint8_t* p, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Store32(p, bits);
}
inline float LoadFloat(const std::uint8_t* p) {
  const std::uint32_t bits = Load32(p);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void U16(std::uint16_t v) { Put<2>(v); }
  void I16(std::int16_t v) { Put<2>(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v) { Put<4>(v); }
  void U64(std::uint64_t v) { Put<8>(v); }
  void I64(std::int64_t v) { Put<8>(static_cast<std::uint64_t>(v)); }
  void F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void Bytes(std::string_view raw) { bytes_.append(raw); }
  // `text` blank-padded (or cut) to `width` bytes.
  void Text(std::string_view text, std::size_t width) {
    const std::size_t n = text.size() < width ? text.size() : width;
    bytes_.append(text.substr(0, n));
    bytes_.append(width - n, ' ');
  }
  const std::string& Data() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  template <int N, typename T>
  void Put(T v) {
    for (int i = 0; i < N; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
  }
  std::string bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  std::uint8_t U8() { return static_cast<std::uint8_t>(Get<1>()); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Get<2>()); }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Get<4>()); }
  std::uint64_t U64() { return Get<8>(); }
  std::int64_t I64() { return static_cast<std::int64_t>(Get<8>()); }
  float F32() {
    const std::uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // The next `count` bytes; empty (and not Ok) when fewer remain.
  std::string_view Bytes(std::uint64_t count) {
    if (!ok_ || count > Remaining()) {
      ok_ = false;
      return {};
    }
    const std::string_view part = bytes_.substr(pos_, static_cast<std::size_t>(count));
    pos_ += static_cast<std::size_t>(count);
    return part;
  }
  bool Ok() const { return ok_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  std::size_t Position() const { return pos_; }
  bool AtEnd() const { return ok_ && pos_ == bytes_.size(); }

 private:
  template <int N>
  std::uint64_t Get() {
    if (!ok_ || Remaining() < static_cast<std::size_t>(N)) {
      ok_ = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < N; ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_ + static_cast<std::size_t>(i)]))
           << (8 * i);
    pos_ += static_cast<std::size_t>(N);
    return v;
  }
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace dos

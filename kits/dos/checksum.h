#pragma once
// The check sum the journals carry (64-bit FNV-1a): cheap, and enough to
// tell a journal damaged after it was written from a whole one.
#include <cstdint>
#include <string_view>

namespace dos {

inline std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace dos

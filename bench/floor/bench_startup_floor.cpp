// The floor of bench_startup: a static program that does nothing but write
// one block of the size of a program's first frame, the frame's texts at
// its head, in one write to the terminal, then waits as a program waits for
// a key. What it takes is what exec, the C library's start and the
// pseudo-terminal cost before any work of the suite's own.
//
//   bench_startup_floor BYTES TEXT...
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

char block[65536];

}  // namespace

int main(int argc, char** argv) {
  const long asked = argc > 1 ? std::atol(argv[1]) : 0;
  const std::size_t size = asked > 0 && asked <= static_cast<long>(sizeof block) ? static_cast<std::size_t>(asked) : 1;
  std::memset(block, 'x', size);
  std::size_t at = 0;
  for (int i = 2; i < argc; ++i) {
    const std::size_t length = std::strlen(argv[i]);
    if (at + length + 1 > size) break;
    std::memcpy(block + at, argv[i], length);
    block[at + length] = ' ';
    at += length + 1;
  }
  if (::write(STDOUT_FILENO, block, size) < 0) return 1;
  ::pause();
  return 0;
}

/*
 * Tells whether a file carries the suite's marker by searching its 64-bit ELF section table for a
 * named section, without running it; a file that cannot be opened, read or parsed counts as
 * unmarked.
 */
#include "kits/dos/suite_program.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace dos {
namespace {

bool ReadAt(int fd, void* into, std::size_t size, off_t at) {
  auto* bytes = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = ::pread(fd, bytes, size, at);
    if (got < 0 && errno == EINTR) continue;
    // pread may return fewer bytes than asked, so the loop goes on; end of file before `size`
    // bytes is a failure.
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
    at += got;
  }
  return true;
}

// Only the section table and its names are read, never the program.
bool HasSection(int fd, const char* wanted) {
  Elf64_Ehdr header{};
  if (!ReadAt(fd, &header, sizeof header, 0)) return false;
  // The count limit keeps the table at 4096 * 64 bytes = 256 KiB, and the index check keeps the
  // sections[] lookup below in range.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 || header.e_shnum > 4096 ||
      header.e_shstrndx >= header.e_shnum) {
    return false;
  }
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(fd, sections.data(), sections.size() * sizeof(Elf64_Shdr), static_cast<off_t>(header.e_shoff)))
    return false;
  const Elf64_Shdr& names = sections[header.e_shstrndx];
  if (names.sh_size == 0 || names.sh_size > (1u << 20)) return false;
  // The extra zero byte ends a last name that lacks its own, so strcmp stays inside the buffer.
  std::vector<char> text(names.sh_size + 1, '\0');
  if (!ReadAt(fd, text.data(), names.sh_size, static_cast<off_t>(names.sh_offset))) return false;
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_name < names.sh_size && std::strcmp(text.data() + section.sh_name, wanted) == 0) return true;
  }
  return false;
}

}  // namespace

bool IsSuiteProgram(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool marked = HasSection(fd, DOS_SUITE_PROGRAM_SECTION);
  ::close(fd);
  return marked;
}

}  // namespace dos

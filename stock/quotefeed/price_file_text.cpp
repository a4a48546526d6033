/*
 * Reads a whole price file into memory, refusing anything but a plain file of at most
 * MaxPriceFileBytes. The size is tested before reading and again after each block, since the file
 * may grow meanwhile. Every refusal puts its reason in `error` and leaves `text` as it was.
 */
#include "stock/quotefeed/price_file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace stock {

namespace {

// One decimal, in GB from 1024 * 1024 * 1024 bytes up and in MB below that: 1572864 bytes give
// "1.5 MB".
std::string SizeText(std::int64_t bytes) {
  char text[32];
  if (bytes >= 1024LL * 1024 * 1024)
    std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / (1024.0 * 1024 * 1024));
  else
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024));
  return text;
}

}  // namespace

bool ReadPriceFileText(const std::string& path, std::string& text, std::string& error) {
  // Opened without waiting, so a FIFO with no writer cannot hang the program.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = path + " cannot be opened: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + (S_ISDIR(st.st_mode) ? " is a folder" : " is not a plain file (a pipe or a device)") +
            ", not a price file";
    ::close(fd);
    return false;
  }
  if (st.st_size > MaxPriceFileBytes) {
    error = path + " holds " + SizeText(st.st_size) + "; a price file of more than " + SizeText(MaxPriceFileBytes) +
            " is not read";
    ::close(fd);
    return false;
  }
  std::string content;
  content.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  for (;;) {
    // A read into a full buffer would ask for 0 bytes and return 0, which looks like the end of
    // the file. A 10 byte file fills its 10 bytes, then the buffer grows to 65546 and the next
    // read finds the real end.
    if (done == content.size()) content.resize(content.size() + 65536);  // it may have grown since
    ssize_t n = ::read(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + " cannot be read: " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    if (static_cast<std::int64_t>(done) > MaxPriceFileBytes) {
      error = path + " grew beyond " + SizeText(MaxPriceFileBytes) + " while it was read";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  // Cuts off the unused zero bytes of the last enlargement.
  content.resize(done);
  text = std::move(content);
  return true;
}

}  // namespace stock

#include "kits/dos/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "kits/codepage/cp437.h"
#include "kits/dos/dos.h"

namespace dos {
namespace {

// A title made safe as part of a file name.
std::string FileStem(const std::string& title) {
  std::string stem;
  for (char c : title) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) stem.push_back(static_cast<char>(std::tolower(u)));
    else if (!stem.empty() && stem.back() != '-') stem.push_back('-');
  }
  while (!stem.empty() && stem.back() == '-') stem.pop_back();
  return stem.empty() ? "printout" : stem.substr(0, 40);
}

// The queue named in printer.conf ("queue NAME"), or empty for files.
std::string ConfiguredQueue(const std::string& folder) {
  std::ifstream in(folder + "/printer.conf");
  std::string word, value;
  while (in >> word) {
    if (word == "queue" && in >> value) return value;
    std::getline(in, word);
  }
  return {};
}

// Runs lp without a shell, the job on its standard input.
std::string PrintToQueue(const std::string& queue, const std::string& text) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::strerror(errno);
  pid_t pid = ::fork();
  if (pid < 0) return std::strerror(errno);
  if (pid == 0) {
    ::dup2(pipeFds[0], 0);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
    }
    std::string dest = "-d" + queue;
    char* argv[] = {const_cast<char*>("lp"), dest.data(), nullptr};
    ::execvp("lp", argv);
    ::_exit(127);
  }
  ::close(pipeFds[0]);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(pipeFds[1], text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(pipeFds[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the print queue did not take the job";
  return {};
}

}  // namespace

SpoolPrinter::SpoolPrinter(std::string dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}

std::string SpoolPrinter::Print(const std::string& title, const std::string& job) {
  std::string text = codepage::Cp437TextToUtf8(job);
  std::string queue = ConfiguredQueue(dataDirectory_);
  if (!queue.empty()) {
    last_ = "lp";
    return PrintToQueue(queue, text);
  }
  std::string folder = dataDirectory_ + "/printouts";
  ::mkdir(folder.c_str(), 0777);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = folder + "/" + stamp + "-" + FileStem(title);
  std::string path = base + ".txt";
  for (int n = 2; ::access(path.c_str(), F_OK) == 0; ++n) path = base + "-" + std::to_string(n) + ".txt";
  if (int error = WriteFileAtomically(path, text)) return std::strerror(error);
  last_ = path;
  return {};
}

}  // namespace dos

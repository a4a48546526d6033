#include "kits/dos/printer.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "kits/codepage/cp437.h"
#include "kits/dos/date_time.h"
#include "kits/dos/dos_services.h"
#include "kits/dos/file_io.h"
#include "kits/dos/print_queue.h"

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

}  // namespace

SpoolPrinter::SpoolPrinter(std::string dataDirectory, std::chrono::milliseconds queueTimeLimit)
    : dataDirectory_(std::move(dataDirectory)), queueTimeLimit_(queueTimeLimit) {
  // Jobs interrupted while being written left their temporaries; printouts/
  // is shared by both sides, so only those an hour old go.
  RemoveStaleTemporaries(dataDirectory_ + "/printouts", 3600);
}

std::string QueueFromPrinterConf(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word, value;
    if (words >> word && word == "queue" && words >> value) return value;
  }
  return {};
}

std::string SpoolPrinter::PrintoutFolder() const { return dataDirectory_ + "/printouts"; }

std::string PrintoutStem(const std::string& folder, const std::string& title, const DateTime& when) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.year % 10000, when.month % 100,
                when.day % 100, when.hour % 100, when.minute % 100, when.second % 100);
  return folder + "/" + stamp + "-" + FileStem(title);
}

std::string SpoolPrinter::Print(const std::string& title, const std::string& job) {
  const std::string text = codepage::Cp437TextToUtf8(job);
  std::string conf;
  int error = 0;
  std::string fault;
  if (ReadWholeFile(dataDirectory_ + "/printer.conf", conf, error)) {
    const std::string queue = QueueFromPrinterConf(conf);
    if (!queue.empty()) {
      last_ = "lp";
      fault = PrintToQueue(queue, text, queueTimeLimit_);
      if (fault.empty()) return {};
    } else {
      // A printer.conf is there to name a queue: one that names none (empty,
      // damaged, another encoding) is said, and the job goes to a file.
      fault = "The file printer.conf was not understood (it has no line \"queue NAME\")";
    }
  } else if (error != ENOENT) {
    fault = "The file printer.conf cannot be read: " + FileErrorText(error);
  }
  // Printed to a file, or kept there when the queue failed: nothing is lost.
  std::string kept;
  const std::string written = WriteToFile(title, text, kept);
  if (!written.empty()) {
    const std::string where = codepage::Utf8ToCp437(PrintoutFolder());
    if (fault.empty()) return "The printout cannot be written to " + where + ":\n" + written + ".";
    return fault + ",\nand the job cannot be kept in " + where + ": " + written + ".";
  }
  last_ = kept;
  if (fault.empty()) return {};
  return fault + ".\nThe job is kept as printouts/" + kept.substr(kept.rfind('/') + 1) + ".";
}

std::string SpoolPrinter::WriteToFile(const std::string& title, const std::string& text, std::string& path) {
  const std::string folder = PrintoutFolder();
  // A folder that cannot be made is the reason, not the missing file after it.
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return FileErrorText(errno);
  const std::string base = PrintoutStem(folder, title, DosServices().Now());
  // A new name for every job, taken without replacing a file already there.
  int error = EEXIST;
  for (int n = 1; error == EEXIST && n < 1000; ++n) {
    path = base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".txt";
    error = CreateFileAtomically(path, text);
  }
  return error == 0 ? std::string() : FileErrorText(error);
}

}  // namespace dos

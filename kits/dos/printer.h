#pragma once
// The printer. A print job is the exact byte stream the printer would get:
// code page 437 text, CR LF line ends, form feeds. By default each job
// becomes one UTF-8 file under the data directory's printouts/ folder; a
// settings file (printer.conf holding "queue NAME") sends jobs to `lp`; a
// job the queue does not take is kept as such a file, and the message says
// so (two lines: why, and where it is kept).
#include <string>
#include <vector>

namespace dos {

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends one whole job; returns an empty text or a message why it failed
  // (lines separated by '\n').
  virtual std::string Print(const std::string& title, const std::string& job) = 0;
};

// The queue a printer.conf text names ("queue NAME" on a line of its own),
// or "" for printing to files.
std::string QueueFromPrinterConf(const std::string& text);

class SpoolPrinter : public Printer {
 public:
  // `dataDirectory` holds printouts/ and printer.conf.
  explicit SpoolPrinter(std::string dataDirectory);
  std::string Print(const std::string& title, const std::string& job) override;
  // Where the last job went (a file path, or "lp").
  const std::string& LastDestination() const { return last_; }

 private:
  // A new file under printouts/ holding `text`; "" or why not.
  std::string WriteToFile(const std::string& title, const std::string& text, std::string& path);
  std::string dataDirectory_;
  std::string last_;
};

// A printer that keeps the jobs, for tests.
class MemoryPrinter : public Printer {
 public:
  std::string Print(const std::string& title, const std::string& job) override {
    titles.push_back(title);
    jobs.push_back(job);
    return {};
  }
  std::vector<std::string> titles;
  std::vector<std::string> jobs;
};

}  // namespace dos

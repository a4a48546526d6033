#pragma once
// The printer. A print job is the exact byte stream the printer would get:
// code page 437 text, CR LF line ends, form feeds. By default each job
// becomes one UTF-8 file under the data directory's printouts/ folder; a
// settings file (printer.conf holding "queue NAME") sends jobs to `lp`; a
// job the queue does not take is kept as such a file, and the message says
// so (two lines: why, and where it is kept). Messages are for the screen,
// in its code page: a path in UTF-8 shows as CP437 can show it.
#include <chrono>
#include <string>
#include <vector>

#include "kits/dos/print_queue.h"

namespace dos {

struct DateTime;

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends one whole job; returns an empty text or a message why it failed
  // (lines separated by '\n').
  virtual std::string Print(const std::string& title, const std::string& job) = 0;
  // Where the last job went: the file it became, "lp", or empty when the
  // printer cannot tell.
  virtual std::string LastDestination() const { return {}; }
  // The folder print files go to, for files that belong beside a printout
  // (empty: the working directory).
  virtual std::string PrintoutFolder() const { return {}; }
};

// The queue a printer.conf text names ("queue NAME" on a line of its own),
// or "" for printing to files.
std::string QueueFromPrinterConf(const std::string& text);

class SpoolPrinter : public Printer {
 public:
  // `dataDirectory` holds printouts/ and printer.conf; a queue that has not
  // taken a job after `queueTimeLimit` is given up and the job kept as a file.
  explicit SpoolPrinter(std::string dataDirectory, std::chrono::milliseconds queueTimeLimit = kPrintQueueTimeLimit);
  std::string Print(const std::string& title, const std::string& job) override;
  std::string LastDestination() const override { return last_; }
  // printouts/ of the data directory.
  std::string PrintoutFolder() const override;

 private:
  // A new file under printouts/ holding `text`; "" or why not.
  std::string WriteToFile(const std::string& title, const std::string& text, std::string& path);
  std::string dataDirectory_;
  std::chrono::milliseconds queueTimeLimit_;
  std::string last_;
};

// The file name a print job made at `when` gets in `folder`, without its
// ".txt": "FOLDER/YYYYMMDD-HHMMSS-title", the title's letters and digits in
// lower case joined by "-" ("trading sheet 05/06/07" gives
// "trading-sheet-05-06-07").
std::string PrintoutStem(const std::string& folder, const std::string& title, const DateTime& when);

// A printer that keeps the jobs, for tests.
class MemoryPrinter : public Printer {
 public:
  std::string Print(const std::string& title, const std::string& job) override {
    titles.push_back(title);
    jobs.push_back(job);
    return failure;
  }
  std::string LastDestination() const override { return failure.empty() ? destination : std::string(); }
  std::string PrintoutFolder() const override { return folder; }
  std::vector<std::string> titles;
  std::vector<std::string> jobs;
  std::string failure;  // what every job answers: empty, or why it failed
  std::string folder;   // where files beside a printout go
  std::string destination = "memory";  // where a job that did not fail went
};

}  // namespace dos

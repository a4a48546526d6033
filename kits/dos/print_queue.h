#pragma once
// Handing a print job to the system's print queue: `lp -dQUEUE`, started
// without a shell, the job on its standard input.
#include <chrono>
#include <string>

namespace dos {

// How long the queue may take to read a job and answer before it is given
// up: a spooler that hangs must not hang the program that prints.
inline constexpr std::chrono::milliseconds kPrintQueueTimeLimit{30000};

// Empty when the queue took the job, otherwise why not, as a sentence
// without its full stop ("The print queue office refused the job"). An
// lp still running after `limit` is ended, with whatever it started.
std::string PrintToQueue(const std::string& queue, const std::string& text, std::chrono::milliseconds limit);

// "30 seconds", "1 second", "250 ms": a time limit as a message gives it.
std::string TimeLimitText(std::chrono::milliseconds limit);

}  // namespace dos

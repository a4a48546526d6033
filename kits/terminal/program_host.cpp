#include "kits/terminal/program_host.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "kits/dos/data_root.h"
#include "kits/dos/program_search.h"
#include "kits/dos/program_start.h"
#include "kits/dos/suite_program.h"
#include "kits/dos/terminal_text.h"

namespace term {
namespace {

// Marks every program that runs on this face as one of the suite's own, so
// a program handing over to it keeps the screen as it stands. Retained: no
// code refers to it, and the linker drops the sections nothing refers to.
[[gnu::used, gnu::retain, gnu::section(DOS_SUITE_PROGRAM_SECTION)]] const char kSuiteProgramMark[] = "runs on the suite's face";

}  // namespace

std::string DataFolderFault(const std::string& dataFolder, const std::string& here, int error,
                            const std::string& programDirectory) {
  const std::string head = "cannot enter the data directory \"" + dataFolder + "\" in " + here + ": " + std::strerror(error);
  const size_t slash = here.find_last_of('/');
  const std::string last = slash == std::string::npos ? here : here.substr(slash + 1);
  // Inside lotto/ itself: a data folder made here would sit inside it.
  if (!last.empty() && last == dataFolder) {
    const std::string above = slash == 0 ? "/" : here.substr(0, slash);
    return head + ". This is the " + dataFolder + " folder itself: start the program in the folder above it (" +
           above + ")";
  }
  return head + ". Create it with: " + programDirectory + "/mkdata " + here;
}

bool ProgramHost::Start(const std::string& program, const std::string& dataFolder, bool alreadyInside,
                        dos::LockMode lockMode) {
  // A print queue or sound player that ends early must give a failed write,
  // never end the program with the terminal still taken over.
  ::signal(SIGPIPE, SIG_IGN);
  char buffer[4096];
  std::string here = ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
  if (alreadyInside) {
    size_t slash = here.rfind('/');
    dataRoot_ = slash == std::string::npos || slash == 0 ? here : here.substr(0, slash);
  } else {
    const dos::DataRootChoice choice = dos::ChooseDataRoot(dataFolder, dataOption_, here);
    if (choice.root.empty()) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), dos::TerminalSafe(choice.error).c_str());
      return false;
    }
    if (choice.laidOut)
      std::fprintf(stderr, "%s: no data folder here; laid out your own: %s (--data DIR takes another)\n",
                   program.c_str(), dos::TerminalSafe(choice.root).c_str());
    dataRoot_ = choice.root;
    if (int error = dos_.ChangeDirectory(dataRoot_ + "/" + dataFolder)) {
      // Folder names reach the terminal with their control characters as '?'.
      const std::string mkdata = dos::FindSuiteProgram("mkdata");
      const std::string mkdataFolder = mkdata.empty() ? dos::ProgramDirectory() : mkdata.substr(0, mkdata.rfind('/'));
      std::fprintf(stderr, "%s: %s\n", program.c_str(),
                   DataFolderFault(dos::TerminalSafe(dataFolder), dos::TerminalSafe(dataRoot_), error,
                                   dos::TerminalSafe(mkdataFolder))
                       .c_str());
      return false;
    }
  }
  std::string error;
  switch (lock_.Acquire(".", program, lockMode, error)) {
    case dos::LockOutcome::Held: break;
    case dos::LockOutcome::ReadOnlyFolder:
      readOnly_ = true;
      readOnlyReason_ = error;
      break;
    case dos::LockOutcome::InUse:
    case dos::LockOutcome::Failed:
      std::fprintf(stderr, "%s: %s\n", program.c_str(), dos::TerminalSafe(error).c_str());
      return false;
  }
  face_ = TerminalFace::Open(error);
  if (!face_) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), dos::TerminalSafe(error).c_str());
    return false;
  }
  dos_.beforeStart = [this](bool suiteProgram) {
    lock_.PrepareHandOver();
    face_->PrepareHandOver(suiteProgram);
  };
  dos_.startRefusal = [this] { return lock_.HandOverFault(); };
  dos_.afterFailedStart = [this] {
    lock_.CancelHandOver();
    face_->ResumeAfterFailedHandOver();
  };
  kit_ = std::make_unique<kit::WindowKit>(*face_, *face_);
  kit_->KitStart(5);
  return true;
}

}  // namespace term

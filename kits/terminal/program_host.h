#pragma once
// What every program does before its own routine runs: enter its data
// folder, take the folder's lock, take over the terminal, and let the dos
// layer hand the terminal and the lock over cleanly when a sibling program
// is started.
#include <memory>
#include <string>

#include "kits/dos/dos_services.h"
#include "kits/dos/folder_lock.h"
#include "kits/terminal/terminal_face.h"
#include "kits/window_kit/window_kit.h"

namespace term {

// The line a program prints when it cannot enter `dataFolder` in `here`
// (without "program: "): started inside a folder of that name, it says to
// start one folder up; otherwise how to lay a data folder out in `here`.
std::string DataFolderFault(const std::string& dataFolder, const std::string& here, int error,
                            const std::string& programDirectory);

class ProgramHost {
 public:
  // The folder named by --data DIR, for Start to take before DATA and the
  // working folder (dos/data_root.h gives the order).
  void UseDataOption(const std::string& folder) { dataOption_ = folder; }

  // Enters `dataFolder` (lotto or stock, in the data folder chosen as
  // dos/data_root.h says) unless the program is already inside it, takes its lock (held until the program
  // ends or handed to the program it starts), then opens the terminal. On
  // failure (a folder in use by another program among them) prints one line
  // "program: why" on stderr, having touched no file, and returns false.
  bool Start(const std::string& program, const std::string& dataFolder, bool alreadyInside,
             dos::LockMode lockMode = dos::LockMode::Exclusive);

  // The data folder may not be written: the lock is shared or absent, and
  // the program must change nothing there. ReadOnlyReason() says why.
  bool ReadOnlyFolder() const { return readOnly_; }
  const std::string& ReadOnlyReason() const { return readOnlyReason_; }
  // The program found nothing of its own in the folder and ends: the lock
  // file is taken back when this run (or the programs that handed over to
  // it) made it, so the folder is left as it was found.
  void LeaveFolderUntouched() { lock_.ReleaseUntouched(); }
  // What the lock's start-up recovery finished, in words ("" for nothing).
  const std::string& RecoveryReport() const { return lock_.RecoveryReport(); }

  dos::DosServices& Dos() { return dos_; }
  kit::WindowKit& Kit() { return *kit_; }
  TerminalFace& Face() { return *face_; }
  // The folder that holds the data folders: printouts go there.
  const std::string& DataRoot() const { return dataRoot_; }

 private:
  dos::DosServices dos_;
  std::unique_ptr<TerminalFace> face_;
  std::unique_ptr<kit::WindowKit> kit_;
  std::string dataRoot_;
  std::string dataOption_;
  dos::FolderLock lock_;
  bool readOnly_ = false;
  std::string readOnlyReason_;
};

}  // namespace term

#pragma once
// What every program does before its own routine runs: enter its data
// folder, take over the terminal, and let the dos layer hand the terminal
// over cleanly when a sibling program is started.
#include <memory>
#include <string>

#include "kits/dos/dos.h"
#include "kits/terminal/terminal_face.h"
#include "kits/window_kit/window_kit.h"

namespace term {

class ProgramHost {
 public:
  // Enters `dataFolder` (a subfolder of the working directory) unless the
  // program is already inside it, then opens the terminal. On failure prints
  // one line "program: why" on stderr and returns false.
  bool Start(const std::string& program, const std::string& dataFolder, bool alreadyInside);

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
};

}  // namespace term

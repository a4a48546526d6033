#pragma once
// Which folder a full-screen program takes as its data folder (the one
// holding lotto/ and stock/), first match wins:
//
//   1. --data DIR on the command line;
//   2. the DATA environment variable;
//   3. the working folder, when it holds lotto/ or stock/ (one without the
//      program's own subfolder is then an error, as for 1 and 2);
//   4. the user's own, $XDG_DATA_HOME/textsuite (by default
//      ~/.local/share/textsuite), laid out by mkdata on its first use.
//
// A folder named by 1 to 3 is used as given: one without the program's
// subfolder is an error, never laid out behind the user's back.
#include <string>

namespace dos {

struct DataRootChoice {
  std::string root;      // the folder holding the data folders ("" on failure)
  bool userFolder = false;  // the user's own folder under XDG was taken
  bool laidOut = false;     // ... and mkdata laid it out just now
  std::string error;     // why no folder could be had
};

// The user's own data folder: $XDG_DATA_HOME/textsuite when XDG_DATA_HOME
// is an absolute path, else $HOME/.local/share/textsuite; "" without HOME.
std::string UserDataRoot();

// Chooses the data folder of a program that works in its `subfolder`
// (lotto or stock), as above; `workingFolder` is where it was started.
// Laying out the user's folder runs the suite's mkdata and waits for it.
DataRootChoice ChooseDataRoot(const std::string& subfolder, const std::string& dataOption,
                               const std::string& workingFolder);

}  // namespace dos

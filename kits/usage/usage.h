#pragma once
// The command line every program and tool of the suite answers alike:
//
//   NAME --help      what NAME does and how it is called, on stdout; exit 0
//   NAME --version   "NAME (textsuite) VERSION" on stdout; exit 0
//   a wrong line     "NAME: why" and the usage on stderr; exit 2
//
// Both options are answered before anything else happens: no folder is
// entered, no file touched, the terminal left as it is.
#include <cstdio>
#include <string>
#include <vector>

namespace usage {

struct Program {
  const char* name;
  // The forms of the call, one per line, each starting with the name:
  // "numbix [--data DIR]".
  std::vector<std::string> forms;
  // What --help says after the forms: a few lines, each ending in '\n'.
  std::string about;
};

// The suite's version, from the project's version in the build.
const char* SuiteVersion();
// "NAME (textsuite) VERSION".
std::string VersionLine(const char* name);
// "usage: FORM\n       FORM\n..." for the forms.
std::string UsageText(const Program& program);
// The usage, then the text about the program, as --help prints it.
std::string HelpText(const Program& program);

// Looks for --help or --version among the arguments (up to a "--"): prints
// the answer on `out` and returns 0, or returns -1 when neither was given.
int AnswerHelpOrVersion(const Program& program, int argc, char** argv, std::FILE* out = stdout);

// A command line the program cannot take: "NAME: why" (when `why` is not
// empty) and the usage on `err`; returns 2, the status to end with.
int WrongCommandLine(const Program& program, const std::string& why, std::FILE* err = stderr);

// The command line of a full-screen program: nothing, or --data DIR (also
// --data=DIR). Returns -1 to go on, with `dataFolder` the DIR given ("" for
// none); otherwise the status to end with, having said why.
int ParseScreenProgram(const Program& program, int argc, char** argv, std::string& dataFolder);

// The forms and text of a full-screen program of the suite, which takes
// --data DIR: `about` says in a line or two what it is; the text on the
// data folder follows it.
Program ScreenProgram(const char* name, const char* about);

}  // namespace usage

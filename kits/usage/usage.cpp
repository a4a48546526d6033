/*
 * Answers the options the programs share and words their usage, help and error texts from a
 * Program. ParseScreenProgram first lets AnswerHelpOrVersion look through the line, then reads the
 * arguments itself and ends through WrongCommandLine at the first one it cannot take. A result of
 * -1 means go on; 0 and 2 are statuses to end with.
 */
#include "kits/usage/usage.h"

#include <cstring>

#ifndef SUITE_VERSION
#error "SUITE_VERSION comes from the project's version (kits/usage/CMakeLists.txt)"
#endif

namespace usage {

const char* SuiteVersion() { return SUITE_VERSION; }

std::string VersionLine(const char* name) { return std::string(name) + " (textsuite) " + SuiteVersion(); }

std::string UsageText(const Program& program) {
  std::string text;
  // The seven blanks are as wide as "usage: ", so the forms line up.
  for (std::size_t i = 0; i < program.forms.size(); ++i) text += (i == 0 ? "usage: " : "       ") + program.forms[i] + "\n";
  return text;
}

std::string HelpText(const Program& program) {
  std::string text = UsageText(program);
  if (!program.about.empty()) text += "\n" + program.about;
  text += "\n  --help     shows this text\n  --version  shows the version\n";
  return text;
}

int AnswerHelpOrVersion(const Program& program, int argc, char** argv, std::FILE* out) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(HelpText(program).c_str(), out);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fprintf(out, "%s\n", VersionLine(program.name).c_str());
      return 0;
    }
  }
  return -1;
}

int WrongCommandLine(const Program& program, const std::string& why, std::FILE* err) {
  if (!why.empty()) std::fprintf(err, "%s: %s\n", program.name, why.c_str());
  std::fputs(UsageText(program).c_str(), err);
  return 2;
}

int ParseScreenProgram(const Program& program, int argc, char** argv, std::string& dataFolder) {
  // This comes before the arguments are checked, so --help is answered even beside an unknown
  // argument, and "--data --help" prints the help rather than naming a folder.
  if (const int answered = AnswerHelpOrVersion(program, argc, argv); answered >= 0) return answered;
  dataFolder.clear();
  bool given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string value;
    if (a == "--data") {
      if (i + 1 >= argc) return WrongCommandLine(program, "--data needs a folder");
      // The folder is consumed here, so the loop does not meet it as an argument of its own.
      value = argv[++i];
    } else if (a.rfind("--data=", 0) == 0) {
      value = a.substr(7);
    } else {
      return WrongCommandLine(program, "unknown argument \"" + a + "\"");
    }
    if (given) return WrongCommandLine(program, "--data is given twice");
    // Catches "--data=" and an empty argument after --data, so that an empty dataFolder with a
    // result of -1 means none was given.
    if (value.empty()) return WrongCommandLine(program, "--data needs a folder");
    dataFolder = value;
    given = true;
  }
  return -1;
}

Program ScreenProgram(const char* name, const char* about) {
  return Program{name, {std::string(name) + " [--data DIR]"},
                 std::string(about) +
                     "\nThe data folder (the one holding lotto/ and stock/) is, first match wins:\n"
                     "  --data DIR  the folder DIR\n"
                     "  DATA=DIR    the folder DIR, from the environment\n"
                     "  the working folder, when it holds lotto/ or stock/\n"
                     "  $XDG_DATA_HOME/textsuite (~/.local/share/textsuite), laid out on first use\n"};
}

}  // namespace usage

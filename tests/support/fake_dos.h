#pragma once
// A dos layer for tests: real files in the working directory, a fixed clock,
// and program starts recorded instead of carried out.
#include <string>
#include <vector>

#include "kits/dos/date_time.h"
#include "kits/dos/dos_services.h"


namespace testsupport {

class FakeDos : public dos::DosServices {
 public:
  struct Start {
    std::string name;
    std::vector<std::uint8_t> block;
  };

  dos::DateTime Now() override { return now; }
  std::string StartProgram(const std::string& name, const std::vector<std::uint8_t>& block) override {
    starts.push_back({name, block});
    return startFails ? "The program \"" + name + "\" is not installed." : std::string();
  }

  dos::DateTime now{2026, 12, 20, 9, 5, 7};
  std::vector<Start> starts;
  bool startFails = false;  // answer every start as a program that is not there
};

}  // namespace testsupport

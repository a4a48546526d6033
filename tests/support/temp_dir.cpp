/*
 * Gives a test its own working directory: construction remembers the current one and then changes
 * to the new folder, and destruction goes back. File names given to Write, Read and Exists are
 * resolved against the stored folder path.
 */
#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace testsupport {

TempDir::TempDir() {
  previous_ = std::filesystem::current_path();
  std::string templ = (std::filesystem::temp_directory_path() / "suite-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
  char* made = mkdtemp(templ.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  // The error_code overloads report failure without throwing, as a destructor should.
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::filesystem::path p = path_ / name;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDir::Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // directory_iterator promises no order, so sorting makes results comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testsupport

#pragma once
// A fresh folder for one test, made the working directory while it lives.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file (bytes as given) relative to the folder.
  void Write(const std::string& name, const std::string& bytes) const;
  // Reads a file relative to the folder; empty when missing.
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The names in `folder`, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& folder);

}  // namespace testsupport

// A file for a fuzz target to write, in a folder of its own on a memory file
// system where there is one: every change is written and flushed. The folder
// goes when the fuzzer exits.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class FuzzFolder {
 public:
  explicit FuzzFolder(const std::string& target) {
    std::error_code error;
    folder_ = std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                               : std::filesystem::temp_directory_path();
    folder_ /= "appbar-" + target + "-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder_);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The file `name` in the target's folder, for the whole run; a target has one.
inline const std::filesystem::path& FuzzFile(const std::string& target, const std::string& name) {
  static const FuzzFolder folder(target);
  static const std::filesystem::path file = folder.path() / name;
  return file;
}

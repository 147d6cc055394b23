// An INI file of any text: the document keeps it byte for byte, and the
// profile functions read it and change it as they promise: a value written
// reads back, a key or section removed is gone, every other line stays.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/Win32.h"
#include "platform/sim/AsciiCase.h"
#include "platform/sim/AtomicFile.h"
#include "platform/sim/ProfileDocument.h"

namespace {

// On a memory file system where there is one: every change is written and
// flushed. The folder goes when the fuzzer exits.
class ProfileFolder {
 public:
  ProfileFolder() {
    std::error_code error;
    folder_ = std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                               : std::filesystem::temp_directory_path();
    folder_ /= "appbar-profile-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder_);
  }
  ProfileFolder(const ProfileFolder&) = delete;
  ProfileFolder& operator=(const ProfileFolder&) = delete;
  ~ProfileFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path File() const { return folder_ / "fuzz.ini"; }

 private:
  std::filesystem::path folder_;
};

const std::filesystem::path& ProfileFile() {
  static const ProfileFolder folder;
  static const std::filesystem::path file = folder.File();
  return file;
}

std::string ReadBack(const std::string& section, const std::string& key) {
  char buffer[4096];
  const DWORD length = GetPrivateProfileString(section.c_str(), key.c_str(), "(missing)", buffer, sizeof buffer,
                                               ProfileFile().c_str());
  return std::string(buffer, length);
}

// Every list the profile functions hand out, into buffers large and small.
void ReadLists(const sim::ProfileDocument& document, const std::string& section) {
  for (DWORD size : {DWORD{2}, DWORD{4096}}) {
    std::vector<char> buffer(size);
    const DWORD length =
        GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), size, ProfileFile().c_str());
    FUZZ_CHECK(length < size || size == 0);
    GetPrivateProfileString(section.c_str(), nullptr, "", buffer.data(), size, ProfileFile().c_str());
  }
  std::vector<std::string> keys = document.KeyNames(section).value_or(std::vector<std::string>());
  if (keys.size() > 4) keys.resize(4);  // each read opens the file again
  for (const std::string& key : keys) {
    if (key.find('\0') != std::string::npos) continue;
    GetPrivateProfileInt(section.c_str(), key.c_str(), -1, ProfileFile().c_str());
    const auto value = document.Value(section, key);
    FUZZ_CHECK(value.has_value());
    if (value->size() < 4095 && value->find('\0') == std::string::npos) FUZZ_CHECK(ReadBack(section, key) == *value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sim::ProfileDocument document = sim::ProfileDocument::Parse(text);
  FUZZ_CHECK(document.Text() == text);
  FUZZ_CHECK(sim::ReplaceFileAtomically(ProfileFile(), text));

  std::vector<std::string> sections = document.SectionNames();
  if (sections.size() > 2) sections.resize(2);
  sections.push_back("fuzz section");
  for (const std::string& section : sections) {
    if (section.find('\0') != std::string::npos) continue;
    ReadLists(document, section);
    std::vector<std::string> keys = document.KeyNames(section).value_or(std::vector<std::string>());
    keys.push_back("fuzz key");
    const std::string& key = keys.front();
    if (key.find('\0') != std::string::npos) continue;

    if (WritePrivateProfileString(section.c_str(), key.c_str(), "fuzz value", ProfileFile().c_str()))
      FUZZ_CHECK(ReadBack(section, key) == "fuzz value");
    if (WritePrivateProfileString(section.c_str(), key.c_str(), nullptr, ProfileFile().c_str()))
      FUZZ_CHECK(ReadBack(section, key) == "(missing)");
    if (WritePrivateProfileString(section.c_str(), nullptr, nullptr, ProfileFile().c_str())) {
      std::string written;
      FUZZ_CHECK(sim::ReadWholeFile(ProfileFile(), written));
      for (const std::string& left : sim::ProfileDocument::Parse(written).SectionNames())
        FUZZ_CHECK(!sim::EqualsIgnoringCase(left, section));
    }
  }
  return 0;
}

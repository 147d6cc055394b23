// An INI file of any bytes, also as UTF-16 (see StoredText.h): the document
// keeps its text byte for byte and the file keeps its encoding; the profile
// functions read it and change it as they promise: a value written reads
// back, a key or section removed is gone, every other line stays, and what
// another program writes between two changes stays too. A file whose text
// cannot be told is never written over.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/StoredText.h"
#include "platform/Win32.h"
#include "platform/sim/core/AsciiCase.h"
#include "platform/sim/kernel32/AtomicFile.h"
#include "platform/sim/kernel32/ProfileDocument.h"
#include "platform/sim/core/TextEncoding.h"

namespace {

const std::filesystem::path& ProfileFile() { return FuzzFile("profile", "fuzz.ini"); }

std::string FileBytes() {
  std::string bytes;
  FUZZ_CHECK(sim::ReadWholeFile(ProfileFile(), bytes));
  return bytes;
}

// The file's text, checked to be in the encoding it had.
std::string FileText(sim::TextEncoding encoding) {
  std::string error;
  const auto decoded = sim::DecodeText(FileBytes(), error);
  FUZZ_CHECK(decoded && decoded->encoding == encoding);
  return decoded->text;
}

bool Write(const char* section, const char* key, const char* value) {
  return WritePrivateProfileString(section, key, value, ProfileFile().c_str());
}

std::string ReadBack(const std::string& section, const std::string& key) {
  char buffer[4096];
  const DWORD length =
      GetPrivateProfileString(section.c_str(), key.c_str(), "(missing)", buffer, sizeof buffer, ProfileFile().c_str());
  return std::string(buffer, length);
}

// Every list the profile functions hand out, into buffers large and small.
void ReadLists(const sim::ProfileDocument& document, const std::string& section) {
  for (DWORD size : {DWORD{2}, DWORD{4096}}) {
    std::vector<char> buffer(size);
    const DWORD length = GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), size, ProfileFile().c_str());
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

// Another program changes the file between two changes of this one.
void TwoWriters(sim::TextEncoding encoding) {
  FUZZ_CHECK(Write("fuzz own", "first", "1"));
  sim::ProfileDocument theirs = sim::ProfileDocument::Parse(FileText(encoding));
  theirs.SetValue("fuzz other", "key", "theirs");
  FUZZ_CHECK(sim::ReplaceFileAtomically(ProfileFile(), sim::EncodeText(theirs.Text(), encoding)));
  FUZZ_CHECK(Write("fuzz own", "second", "2"));
  FUZZ_CHECK(ReadBack("fuzz own", "first") == "1");
  FUZZ_CHECK(ReadBack("fuzz own", "second") == "2");
  FUZZ_CHECK(ReadBack("fuzz other", "key") == "theirs");
  FileText(encoding);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = StoredText(data, size);
  FUZZ_CHECK(sim::ReplaceFileAtomically(ProfileFile(), bytes));
  std::string error;
  const std::optional<sim::DecodedText> decoded = sim::DecodeText(bytes, error);
  if (!decoded) {
    FUZZ_CHECK(!Write("fuzz section", "fuzz key", "fuzz value"));
    FUZZ_CHECK(GetLastError() == ERROR_INVALID_DATA);
    FUZZ_CHECK(FileBytes() == bytes);
    return 0;
  }
  sim::ProfileDocument document = sim::ProfileDocument::Parse(decoded->text);
  FUZZ_CHECK(sim::EncodeText(document.Text(), decoded->encoding) == bytes);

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

    if (Write(section.c_str(), key.c_str(), "fuzz value")) FUZZ_CHECK(ReadBack(section, key) == "fuzz value");
    if (Write(section.c_str(), key.c_str(), nullptr)) FUZZ_CHECK(ReadBack(section, key) == "(missing)");
    if (Write(section.c_str(), nullptr, nullptr)) {
      for (const std::string& left : sim::ProfileDocument::Parse(FileText(decoded->encoding)).SectionNames())
        FUZZ_CHECK(!sim::EqualsIgnoringCase(left, section));
    }
  }
  TwoWriters(decoded->encoding);
  return 0;
}

// The registry file's reader on any bytes, also as UTF-16 (see StoredText.h):
// it reads or refuses, never more; what it reads, written back in its own
// encoding and read again, gives the same text. A file it reads serves as the
// registry's file, and a change made after another program rewrote the file
// keeps what that program wrote.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/StoredText.h"
#include "platform/Win32.h"
#include "platform/sim/kernel32/AtomicFile.h"
#include "platform/sim/drivers/RegistryDriver.h"
#include "platform/sim/advapi32/RegistryFileFormat.h"

namespace {

const std::filesystem::path& RegistryFile() { return FuzzFile("registry", "fuzz.reg"); }

DWORD StoredDword(const char* path, const char* name) {
  HKEY key = nullptr;
  FUZZ_CHECK(RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) == ERROR_SUCCESS);
  DWORD value = 0, size = sizeof value, type = 0;
  FUZZ_CHECK(RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS);
  FUZZ_CHECK(type == REG_DWORD);
  RegCloseKey(key);
  return value;
}

void SetDword(HKEY key, const char* name, DWORD value) {
  FUZZ_CHECK(RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
             ERROR_SUCCESS);
}

// The file as the registry's: this program sets a value, another program
// adds a key of its own to the file, this program sets another value.
void TwoWriters(const std::string& bytes) {
  FUZZ_CHECK(sim::ReplaceFileAtomically(RegistryFile(), bytes));
  FUZZ_CHECK(sim::UseRegistryFile(RegistryFile()));
  HKEY own = nullptr;
  FUZZ_CHECK(RegCreateKeyEx(HKEY_CURRENT_USER, "Fuzz Own", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &own, nullptr) ==
             ERROR_SUCCESS);
  SetDword(own, "first", 1);

  std::string written;
  FUZZ_CHECK(sim::ReadWholeFile(RegistryFile(), written));
  sim::ParsedRegistryFile theirs = sim::ParseRegistryFile(written);
  FUZZ_CHECK(theirs.ok() && theirs.encoding == sim::ParseRegistryFile(bytes).encoding);
  sim::RegistryKey& root = theirs.tree.Root(sim::RegistryRoot::CurrentUser);
  sim::RegistryKey* other = root.FindSubkey("Fuzz Other");
  if (!other) other = &root.AddSubkey("Fuzz Other");
  other->SetValue({"key", REG_DWORD, {7, 0, 0, 0}});
  FUZZ_CHECK(sim::ReplaceFileAtomically(RegistryFile(), sim::FormatRegistryFile(theirs.tree, theirs.encoding)));

  SetDword(own, "second", 2);
  RegCloseKey(own);
  FUZZ_CHECK(sim::UseRegistryFile(RegistryFile()));
  FUZZ_CHECK(StoredDword("Fuzz Own", "first") == 1);
  FUZZ_CHECK(StoredDword("Fuzz Own", "second") == 2);
  FUZZ_CHECK(StoredDword("Fuzz Other", "key") == 7);
  sim::UseRegistryFile({});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = StoredText(data, size);
  const sim::ParsedRegistryFile parsed = sim::ParseRegistryFile(bytes);
  if (!parsed.ok()) {
    FUZZ_CHECK(parsed.errorLine > 0);
    return 0;
  }
  const std::string written = sim::FormatRegistryFile(parsed.tree, parsed.encoding);
  const sim::ParsedRegistryFile reread = sim::ParseRegistryFile(written);
  FUZZ_CHECK(reread.ok());
  FUZZ_CHECK(reread.encoding == parsed.encoding);
  FUZZ_CHECK(sim::FormatRegistryFile(reread.tree, reread.encoding) == written);
  TwoWriters(bytes);
  return 0;
}

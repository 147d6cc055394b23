// Saves a bar's settings under a registry key whose name is not ASCII, the
// way the demo saves its own, and prints the code page the narrow API calls
// take ("acp 65001" for UTF-8). With the manifest's UTF-8 code page the key
// reaches the registry as written; scripts/wine-e2e.sh reads it back with
// `wine reg query`.
//
//   unicode-settings        saves under HKCU\Software\AppBar Ünïcödé ✓
#include <cstdio>

#include "AppBar/AppBar.h"
#include "platform/forms/Forms.h"

namespace {
// UTF-8, as the program's narrow calls pass it on.
constexpr const char* kKey =
    "\\Software\\AppBar \xC3\x9Cn\xC3\xAF"
    "c\xC3\xB6"
    "d\xC3\xA9 \xE2\x9C\x93";
}  // namespace

int main() {
  std::printf("acp %u\n", GetACP());
  std::fflush(stdout);
  try {
    TApplication application;
    Application->Initialize();
    TForm* form = nullptr;
    Application->CreateForm(form);
    auto* bar = new TAppBar(form);
    bar->RegistrySaver().SetRegKey(kKey);
    bar->RegistrySaver().SaveSettings();
    std::printf("saved\n");
    return 0;
  } catch (const std::exception& failure) {
    std::printf("failed: %s\n", failure.what());
    return 1;
  }
}

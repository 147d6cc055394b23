// Saves a bar's settings under a registry key whose name is not ASCII and to
// an INI file whose path is not ASCII, the way the demo saves its
// own, and prints the code page the narrow API calls take ("acp 65001" for
// UTF-8). Then gives its form a caption and a menu item text beyond the ANSI
// code page and reads them back with the system's wide calls ("text whole"). Built twice: with the demo's manifest (the
// UTF-8 code page) and without it (the system's ANSI code page), since the framework's wide calls must reach the
// registry and the file system by the true names either way; scripts/wine-e2e.sh finds both by those names.
//
//   unicode-settings        HKCU\Software\AppBar Ünïcödé ✓, C:\users\Public\Jürgen.ini
//   unicode-settings-ansi   the same names, each ending in " ansi"
#include <cstdio>
#include <string>

#include "AppBar/AppBar.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Utf16.h"

using namespace appbar;
using namespace appbar::forms;

#ifndef APPBAR_PROBE_NAME_SUFFIX
#define APPBAR_PROBE_NAME_SUFFIX ""
#endif

namespace {
// UTF-8, as the framework keeps text.
const std::string kKey = std::string("\\Software\\AppBar \xC3\x9Cn\xC3\xAF") + "c\xC3\xB6" + "d\xC3\xA9 \xE2\x9C\x93" +
                         APPBAR_PROBE_NAME_SUFFIX;
const std::string kIniFile = std::string("C:\\users\\Public\\J\xC3\xBCrgen") + APPBAR_PROBE_NAME_SUFFIX + ".ini";
// "Ünïcödé ✓ 中 😀": letters of the Western ANSI code page, and others no
// ANSI code page has together.
const std::string kText =
    "\xC3\x9Cn\xC3\xAF"
    "c\xC3\xB6"
    "d\xC3\xA9 \xE2\x9C\x93 \xE4\xB8\xAD \xF0\x9F\x98\x80";

// What the system keeps of a window's text and a menu's first item, as "" when
// both are `kText`, else what differs.
std::string TextReadBack(HWND window, HMENU menu) {
  const WideString expected = ToUtf16(kText);
  std::string wrong;
  WideString text(64, WCHAR{});
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  if (text != expected) wrong += "caption '" + ToUtf8(text) + "' ";
  text.assign(64, WCHAR{});
  text.resize(static_cast<size_t>(GetMenuStringW(menu, 0, text.data(), static_cast<int>(text.size()), MF_BYPOSITION)));
  if (text != expected) wrong += "menu item '" + ToUtf8(text) + "'";
  return wrong;
}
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
    TAppBarRegistrySaver& saver = bar->RegistrySaver();
    saver.SetRegKey(kKey);
    saver.SaveSettings();
    saver.Storage = TAppBarStorageType::useIniFile;
    saver.IniFileName = kIniFile;
    // ASCII: Windows writes a new INI file's text in the ANSI code page.
    saver.IniSection = "AppBar";
    saver.SaveSettings();
    std::printf("saved\n");

    form->SetCaption(kText);
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(form);
    item->SetCaption(kText);
    menu->Items().Add(item);
    const std::string wrong = TextReadBack(form->Handle(), menu->Handle());
    std::printf("%s\n", wrong.empty() ? "text whole" : ("text read back as " + wrong).c_str());
    return wrong.empty() ? 0 : 1;
  } catch (const std::exception& failure) {
    std::printf("failed: %s\n", failure.what());
    return 1;
  }
}

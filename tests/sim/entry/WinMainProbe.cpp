// A program written with wWinMain, started by the simulated platform's entry
// library; WinMainEntryTest runs it. Prints the command line it was given,
// the whole one and what wWinMain got, and answers with an exit status of
// its own, which main() must pass on.
#include <cstdio>
#include <string>

#include "platform/Win32.h"

namespace {
std::string Utf8(LPCWSTR text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.resize(utf8.empty() ? 0 : utf8.size() - 1);
  return utf8;
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show) {
  std::printf("line=%s\n", Utf8(GetCommandLineW()).c_str());
  std::printf("arguments=%s\n", Utf8(commandLine).c_str());
  std::printf("instance=%d previous=%d show=%d\n", instance == GetModuleHandleW(nullptr), previous == nullptr,
              show == SW_SHOWDEFAULT);
  // A literal of the program's width: the entry library builds it with UNICODE.
  const WCHAR* literal = TEXT("wide");
  std::printf("literal=%s\n", Utf8(literal).c_str());
  return 7;
}

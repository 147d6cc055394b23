// SHGetFolderPathW: where the user's application data lives.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/sim/api/Kernel.h"
#include "platform/sim/api/Shell.h"
#include "platform/sim/core/WideText.h"
#include "platform/sim/drivers/ProfileDriver.h"

HRESULT SHGetFolderPathW(HWND /*owner*/, int folder, HANDLE /*token*/, DWORD flags, LPWSTR path) {
  if (!path || (folder & ~CSIDL_FLAG_CREATE) != CSIDL_APPDATA || flags > 1) return E_INVALIDARG;
  path[0] = u'\0';
  const std::filesystem::path found = sim::AppDataDirectory();
  std::error_code error;
  if (folder & CSIDL_FLAG_CREATE) std::filesystem::create_directories(found, error);
  if (error || !std::filesystem::is_directory(found, error)) return E_FAIL;
  const std::u16string text = sim::WideOf(found.string());
  if (text.size() >= MAX_PATH) return E_FAIL;
  sim::CopyTruncated(text, path, MAX_PATH);
  return S_OK;
}

// The modules of the process.
#include "platform/Win32.h"
#include "platform/sim/core/WideText.h"

HMODULE GetModuleHandle(LPCSTR moduleName) {
  // One module: the program itself.
  if (moduleName && *moduleName) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) { return GetModuleHandle(sim::NarrowArgument(moduleName).get()); }

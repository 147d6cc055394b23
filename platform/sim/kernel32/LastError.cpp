#include "platform/Win32.h"

namespace {
// One GUI thread, so one last-error value stands for the thread's.
DWORD lastError = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

// Process-level services of the simulated platform: errors, time, modules.
#pragma once

#include <cstdarg>

#include "Types.h"

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_WRITE_FAULT 29L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_MR_MID_NOT_FOUND 317L
#define ERROR_NOACCESS 998L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_BADDB 1009L
#define ERROR_BADKEY 1010L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_KEY_DELETED 1018L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_POPUP_ALREADY_ACTIVE 1446L
#define ERROR_NO_SYSTEM_RESOURCES 1450L
#define ERROR_MENU_ITEM_NOT_FOUND 1456L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L

DWORD GetLastError();
void SetLastError(DWORD error);

#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000

// Only the system's own texts (FORMAT_MESSAGE_FROM_SYSTEM, inserts ignored) of
// the error codes this platform reports, in English, each ending with "\r\n".
// Answers the length copied; 0 with ERROR_MR_MID_NOT_FOUND for a code without
// text, ERROR_INSUFFICIENT_BUFFER when `size` is too small, ERROR_INVALID_PARAMETER
// for any other request.
DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                    va_list* arguments);
// The same texts in UTF-16; lengths and `size` in UTF-16 units.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     va_list* arguments);

// Milliseconds since the simulated system started; wraps like the real one.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

HMODULE GetModuleHandle(LPCSTR moduleName);
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// The command line the program was started with: its name, then its
// arguments, quoted as the system quotes them (sim::SetCommandLine).
LPWSTR GetCommandLineW();

// What a program written for Windows' wide entry point defines; the
// appbar_sim_winmain library's main() calls it.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);

#define CP_ACP 0
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080

// Text between UTF-8 and UTF-16, for the code pages CP_UTF8 and CP_ACP (the
// simulated platform's narrow calls take UTF-8). A length of -1 means up to
// and with the terminator; a destination size of 0 asks for the size needed.
// Answers the characters written, or 0 with ERROR_INSUFFICIENT_BUFFER,
// ERROR_INVALID_FLAGS, ERROR_INVALID_PARAMETER or, with the ..._INVALID_CHARS
// flag, ERROR_NO_UNICODE_TRANSLATION for input that is not well formed
// (without it, such input becomes U+FFFD).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length, LPSTR text, int textSize,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);

#define MAX_PATH 260
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080

// The simulated Windows directory (sim::WindowsDirectory()); the length
// copied, or the size needed with the terminator when `size` is too small.
UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);
// FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL; INVALID_FILE_ATTRIBUTES
// with ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND for nothing there.
DWORD GetFileAttributesW(LPCWSTR fileName);
// Copies a file's bytes; with failIfExists an existing target is refused
// with ERROR_FILE_EXISTS.
BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);

// number * numerator / denominator, rounded half away from zero; -1 when the
// denominator is 0 or the result overflows.
int MulDiv(int number, int numerator, int denominator);

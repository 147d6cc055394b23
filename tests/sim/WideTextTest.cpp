// The wide (W) calls of the simulated platform: UTF-8 <-> UTF-16 conversion
// as MultiByteToWideChar and WideCharToMultiByte answer it, and the wide
// registry, INI-file and folder calls carried out by the narrow ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RegistrySupport.h"
#include "ScratchFolder.h"
#include "platform/Win32.h"
#include "platform/sim/core/WideText.h"
#include "platform/sim/drivers/ProfileDriver.h"
#include "platform/sim/drivers/RegistryDriver.h"

namespace {

TEST(WideText, ConversionAnswersAsWindowsDoes) {
  struct Case {
    const char* what;
    UINT codePage;
    DWORD flags;
    const char* text;
    int length;
    int size;  // of the destination; 0 asks for the size
    int answer;
    DWORD error;  // when the answer is 0
  };
  // A counted length of 7 answers 6 units, while -1 also counts the terminator and answers 7. The
  // four-byte sequence answers 2 units, a surrogate pair. A destination of 2 for 3 units fails,
  // and so do empty input, a flag that UTF-8 refuses and any code page but UTF-8.
  const std::vector<Case> cases = {
      {"size of counted text", CP_UTF8, 0, "J\xC3\xBCrgen", 7, 0, 6, 0},
      {"size with the terminator", CP_UTF8, 0, "J\xC3\xBCrgen", -1, 0, 7, 0},
      {"converted", CP_UTF8, MB_ERR_INVALID_CHARS, "\xF0\x9D\x84\x9E", 4, 8, 2, 0},
      {"too small", CP_UTF8, 0, "abc", 3, 2, 0, ERROR_INSUFFICIENT_BUFFER},
      {"nothing to convert", CP_UTF8, 0, "", 0, 8, 0, ERROR_INVALID_PARAMETER},
      {"flag not for UTF-8", CP_UTF8, 0x1 /* MB_PRECOMPOSED */, "abc", 3, 8, 0, ERROR_INVALID_FLAGS},
      {"code page not here", 1252, 0, "abc", 3, 8, 0, ERROR_INVALID_PARAMETER},
      {"invalid byte refused", CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, 8, 0, ERROR_NO_UNICODE_TRANSLATION},
      {"invalid byte replaced", CP_UTF8, 0, "a\xFF", 2, 8, 2, 0},
  };
  for (const Case& c : cases) {
    // The buffer is one unit larger than size, so it is never empty. A size of 0 passes a null
    // destination so that the call only counts.
    std::vector<WCHAR> buffer(static_cast<std::size_t>(c.size) + 1, u'#');
    // The error is cleared first so that a stale code cannot satisfy the check, which only runs
    // when the answer is 0.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(MultiByteToWideChar(c.codePage, c.flags, c.text, c.length, c.size ? buffer.data() : nullptr, c.size),
              c.answer)
        << c.what;
    if (c.answer == 0) {
      EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
  }

  WCHAR wide[8] = {};
  // Without MB_ERR_INVALID_CHARS the bad byte is replaced by U+FFFD rather than refused, which
  // still gives 2 units.
  ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xFF", 2, wide, 8), 2);
  EXPECT_EQ(std::u16string(wide, 2), u"a\uFFFD");

  char narrow[8] = {};
  // 0xD800 is a high surrogate with no low one after it.
  const WCHAR lone[] = {u'a', 0xD800, 0};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, narrow, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  // With no flags the lone surrogate becomes U+FFFD, which is three bytes in UTF-8. With 'a' and
  // the terminator that -1 counts, the answer is 5.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, -1, narrow, 8, nullptr, nullptr), 5);
  EXPECT_EQ(std::string(narrow), "a\xEF\xBF\xBD");
  BOOL usedDefault = FALSE;
  // For CP_UTF8 the used-default pointer must be null. Passing one fails with
  // ERROR_INVALID_PARAMETER even though the text is plain.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 8, nullptr, &usedDefault), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(WideText, StringValuesAreUtf16ToTheWideCallsAndUtf8ToTheNarrowOnes) {
  ScratchFolder folder;
  // The registry is backed by a file in the scratch folder, so the test starts empty.
  // ResetRegistry at the end leaves nothing behind.
  ASSERT_TRUE(sim::UseRegistryFile(folder / "registry.reg"));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\J\u00FCrgen", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  const std::u16string text = u"\u00FC\u20AC";
  ASSERT_EQ(RegSetValueExW(key, u"N\u00E4me", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR))),
            ERROR_SUCCESS);
  StoredValue narrow;
  // The narrow call finds the same value under the UTF-8 form of the name, and its data is stored
  // as UTF-8 bytes.
  EXPECT_EQ(QueryValue(key, "N\xC3\xA4me", narrow), ERROR_SUCCESS);
  EXPECT_EQ(narrow, (StoredValue{REG_SZ, Bytes("\xC3\xBC\xE2\x82\xAC")}));

  DWORD type = REG_NONE, size = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"N\u00E4me", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // Two characters and a terminator make 3 WCHARs, which is 6 bytes.
  EXPECT_EQ(size, 3 * sizeof(WCHAR));
  WCHAR data[3] = {};
  // There is room for 2 units only, so the call fails with ERROR_MORE_DATA and writes the needed
  // size back. The retry with that size succeeds.
  size = 2 * sizeof(WCHAR);
  EXPECT_EQ(RegQueryValueExW(key, u"N\u00E4me", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 3 * sizeof(WCHAR));
  ASSERT_EQ(RegQueryValueExW(key, u"N\u00E4me", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(data), text);

  WCHAR name[9] = {};
  // "Software" is 8 units, and the key is at index 0 because it is the only subkey of the fresh
  // hive. Enumeration needs room for the terminator, so 8 fails and 9 succeeds. On success
  // nameSize comes back without the terminator.
  DWORD nameSize = 8;  // no room for the terminator
  EXPECT_EQ(RegEnumKeyExW(HKEY_CURRENT_USER, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  nameSize = 9;
  ASSERT_EQ(RegEnumKeyExW(HKEY_CURRENT_USER, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, nameSize), u"Software");
  RegCloseKey(key);
  sim::ResetRegistry();
}

TEST(WideText, ProfileTextIsCutInCharactersNotBytes) {
  ScratchFolder folder;
  const std::u16string file = sim::WideOf((folder / "w.ini").string());
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"\u00FC\u00FC\u00FC", file.c_str()));
  WCHAR buffer[4] = {};
  // Room for 4 fits three characters and a null, answering 3. Room for 3 cuts the value to 2,
  // counted in WCHARs and not in UTF-8 bytes.
  EXPECT_EQ(GetPrivateProfileStringW(u"S", u"K", u"", buffer, 4, file.c_str()), 3u);
  EXPECT_EQ(std::u16string(buffer), u"\u00FC\u00FC\u00FC");
  EXPECT_EQ(GetPrivateProfileStringW(u"S", u"K", u"", buffer, 3, file.c_str()), 2u);
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
  EXPECT_EQ(std::u16string(buffer), u"\u00FC\u00FC");
  // Section names as a list, each ended by a null and the list by one more.
  WCHAR list[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
  // The answer 2 counts "S" and its null but not the list's final null. The fourth unit stays '#',
  // which shows that nothing was written past the list.
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, u"", list, 8, file.c_str()), 2u);
  EXPECT_EQ(std::u16string(list, 4), std::u16string(u"S\0\0#", 4));
}

TEST(WideText, FoldersAndFilesAsTheFrameworkAsksForThem) {
  ScratchFolder folder;
  sim::UseAppDataDirectory(folder / "roaming");
  sim::UseWindowsDirectory(folder / "windows");
  WCHAR path[MAX_PATH] = {};
  // A missing folder fails unless CSIDL_FLAG_CREATE asks for it to be made. With that flag the
  // next call creates it.
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, path), E_FAIL) << "missing and not to be made";
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
  EXPECT_EQ(std::u16string(path), sim::WideOf((folder / "roaming").string()));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "roaming"));
  // CSIDL_PERSONAL is refused outright rather than resolved.
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x0005 /* CSIDL_PERSONAL */, nullptr, 0, path), E_INVALIDARG);

  const std::u16string windows = sim::WideOf((folder / "windows").string());
  // A buffer that is too small answers the size needed, terminator included. A large enough one
  // answers the length without it.
  EXPECT_EQ(GetWindowsDirectoryW(path, 2), windows.size() + 1);
  EXPECT_EQ(GetWindowsDirectoryW(path, MAX_PATH), windows.size());
  EXPECT_EQ(std::u16string(path), windows);

  const std::u16string from = sim::WideOf((folder / "a.ini").string());
  const std::u16string to = sim::WideOf((folder / "roaming").string()) + u"\\b.ini";
  EXPECT_EQ(GetFileAttributesW(from.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  WriteText(folder / "a.ini", "[S]\r\n");
  EXPECT_EQ(GetFileAttributesW(from.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  // With TRUE an existing target is not overwritten, so the second copy fails with
  // ERROR_FILE_EXISTS.
  EXPECT_TRUE(CopyFileW(from.c_str(), to.c_str(), TRUE));
  EXPECT_EQ(ReadText(folder / "roaming" / "b.ini"), "[S]\r\n");
  EXPECT_FALSE(CopyFileW(from.c_str(), to.c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  // The overrides are handed back empty so that the scratch folders are not used past this test.
  sim::UseAppDataDirectory({});
  sim::UseWindowsDirectory({});
}

}  // namespace

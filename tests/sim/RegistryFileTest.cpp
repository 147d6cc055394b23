// The registry's file: its text, reloading it, what the reader accepts and
// refuses, and that no refused or failed change loses or tears anything.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RegistrySupport.h"
#include "ScopedEnvironment.h"
#include "ScratchFolder.h"
#include "platform/sim/kernel32/AtomicFile.h"
#include "platform/sim/drivers/RegistryDriver.h"
#include "platform/sim/advapi32/RegistryTree.h"

namespace {

constexpr const char* kHeader = "Windows Registry Editor Version 5.00\r\n";

// `levels` copies of `step`: "\\k\\k..." for a section, "k\\k\\..." to create.
std::string KeyPath(std::size_t levels, std::string_view step) {
  std::string path;
  for (std::size_t i = 0; i < levels; ++i) path += step;
  return path;
}

class RegistryFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sim::UseRegistryFile(file_)); }
  void TearDown() override {
    sim::FailNextFileWrite(false);
    sim::UseRegistryFile({});
  }

  ScratchFolder folder_;
  const std::filesystem::path file_ = folder_ / "registry.reg";
};

TEST_F(RegistryFileTest, FileIsWrittenThroughInTheExportFormat) {
  EXPECT_FALSE(std::filesystem::exists(file_)) << "nothing is written before the first change";
  KeyHandle appBar = CreateKey(HKEY_CURRENT_USER, "Software\\AppBar");
  ASSERT_EQ(SetDword(appBar.get(), "Left", 30), ERROR_SUCCESS);
  // On disk as soon as the call returns, with no flush or close.
  EXPECT_NE(ReadText(file_).find("\"Left\"=dword:0000001e\r\n"), std::string::npos);
  ASSERT_EQ(SetValue(appBar.get(), "Allowed Edges", REG_BINARY, {0x1f}), ERROR_SUCCESS);
  ASSERT_EQ(SetString(appBar.get(), "Title", "say \"hi\" to C:\\bar"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(appBar.get(), nullptr, "default"), ERROR_SUCCESS);
  CreateKey(HKEY_CURRENT_USER, "Software\\Empty");
  KeyHandle machine = CreateKey(HKEY_LOCAL_MACHINE, "Software\\AppBar");
  ASSERT_EQ(SetDword(machine.get(), "Top", static_cast<DWORD>(-1)), ERROR_SUCCESS);

  EXPECT_EQ(ReadText(file_), std::string(kHeader) +
                                 "\r\n"
                                 "[HKEY_CURRENT_USER\\Software]\r\n"
                                 "\r\n"
                                 "[HKEY_CURRENT_USER\\Software\\AppBar]\r\n"
                                 "\"Left\"=dword:0000001e\r\n"
                                 "\"Allowed Edges\"=hex:1f\r\n"
                                 "\"Title\"=\"say \\\"hi\\\" to C:\\\\bar\"\r\n"
                                 "@=\"default\"\r\n"
                                 "\r\n"
                                 "[HKEY_CURRENT_USER\\Software\\Empty]\r\n"
                                 "\r\n"
                                 "[HKEY_LOCAL_MACHINE\\Software]\r\n"
                                 "\r\n"
                                 "[HKEY_LOCAL_MACHINE\\Software\\AppBar]\r\n"
                                 "\"Top\"=dword:ffffffff\r\n"
                                 "\r\n");
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"registry.reg"}) << "no temporary file is left";
}

TEST_F(RegistryFileTest, EveryValueSurvivesARestart) {
  std::vector<BYTE> longBinary(100);
  for (std::size_t i = 0; i < longBinary.size(); ++i) longBinary[i] = static_cast<BYTE>(i * 7);
  KeyHandle key = CreateKey(HKEY_CURRENT_USER, "Software\\AppBar\\Odd");
  struct Case {
    const char* name;
    DWORD type;
    std::vector<BYTE> data;
  };
  const std::vector<Case> cases = {
      {"Width", REG_DWORD, {0x10, 0x27, 0, 0}},
      {"Nothing", REG_BINARY, {}},
      {"Long", REG_BINARY, longBinary},
      {"quote\" and \\ in a name", REG_SZ, Bytes("x")},
      {"UTF-8", REG_SZ,
       Bytes("Gr\xC3\xBC\xC3\x9F"
             "e")},
      {"Unterminated", REG_SZ, Bytes("abc", false)},
      {"Two lines", REG_SZ, Bytes("a\r\nb")},
      {"Embedded null", REG_SZ, {'a', 0, 'b', 0}},
      {"Quad", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"Short dword", REG_DWORD, {1, 2, 3}},
      {"Multi", REG_MULTI_SZ, {'a', 0, 'b', 0, 0}},
      {"", REG_DWORD, {9, 0, 0, 0}},
  };
  for (const Case& c : cases) ASSERT_EQ(SetValue(key.get(), c.name, c.type, c.data), ERROR_SUCCESS) << c.name;
  CreateKey(HKEY_LOCAL_MACHINE, "Software\\Empty");
  const std::string before = DumpRegistry();
  const std::string text = ReadText(file_);

  // Forms that keep values exact where the plain ones cannot.
  for (const char* form : {"\"Unterminated\"=hex(1):61,62,63", "\"Quad\"=hex(b):01,02",
                           "\"Short dword\"=hex(4):", "\"Multi\"=hex(7):", "\"Long\"=hex:00,07,0e"})
    EXPECT_NE(text.find(form), std::string::npos) << form;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;

  ASSERT_TRUE(sim::UseRegistryFile(file_));
  EXPECT_EQ(DumpRegistry(), before);
  // Handles do not survive a restart.
  EXPECT_EQ(SetDword(key.get(), "Width", 1), ERROR_INVALID_HANDLE);
  // Writing the same data again writes the same text.
  KeyHandle reopened;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\AppBar\\Odd", reopened), ERROR_SUCCESS);
  ASSERT_EQ(SetValue(reopened.get(), "Width", REG_DWORD, {0x10, 0x27, 0, 0}), ERROR_SUCCESS);
  EXPECT_EQ(ReadText(file_), text);
}

TEST_F(RegistryFileTest, ReaderAcceptsWhatExportedFilesHold) {
  WriteText(file_,
            "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n"
            "\n"
            "; written by hand\n"
            "[HKEY_CURRENT_USER\\Software\\AppBar]\n"
            "\"Left\"=dword:0000001E\n"
            "\"Blob\"=hex:01,02,\\\n"
            "  03,04\n"
            "  \"Quad\" = hex(b):01,00,00,00,00,00,00,00\n"
            "@=\"first\"\n"
            "\n"
            "[hkey_current_user\\SOFTWARE\\appbar]\r\n"
            "@=\"second\"  \r\n"
            "[HKEY_LOCAL_MACHINE\\Software]\r\n"
            "\"Top\"=dword:00000005");
  ASSERT_TRUE(sim::UseRegistryFile(file_)) << sim::RegistryLoadError();
  EXPECT_EQ(DumpRegistry(),
            "[HKCU]\n"
            "[HKCU\\Software]\n"
            "[HKCU\\Software\\AppBar]\n"
            "  Left type 4: 30 0 0 0\n"
            "  Blob type 3: 1 2 3 4\n"
            "  Quad type 11: 1 0 0 0 0 0 0 0\n"
            "   type 1: 115 101 99 111 110 100 0\n"
            "[HKLM]\n"
            "[HKLM\\Software]\n"
            "  Top type 4: 5 0 0 0\n");
}

TEST_F(RegistryFileTest, AnExportInUtf16IsReadAndWrittenBackInUtf16) {
  WriteText(file_, Utf16File(u"Windows Registry Editor Version 5.00\r\n\r\n"
                             u"[HKEY_CURRENT_USER\\Software\\AppBar]\r\n"
                             u"\"Left\"=dword:0000001e\r\n"
                             u"\"Name\"=\"Gr\u00fc\u00dfe\"\r\n\r\n"));
  ASSERT_TRUE(sim::UseRegistryFile(file_)) << sim::RegistryLoadError();
  KeyHandle key;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\AppBar", key), ERROR_SUCCESS);
  StoredValue name;
  ASSERT_EQ(QueryValue(key.get(), "Name", name), ERROR_SUCCESS);
  EXPECT_EQ(name.data, Bytes("Gr\xC3\xBC\xC3\x9F"
                             "e"));

  ASSERT_EQ(SetDword(key.get(), "Top", 5), ERROR_SUCCESS);
  EXPECT_EQ(ReadText(file_), Utf16File(u"Windows Registry Editor Version 5.00\r\n\r\n"
                                       u"[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                                       u"[HKEY_CURRENT_USER\\Software\\AppBar]\r\n"
                                       u"\"Left\"=dword:0000001e\r\n"
                                       u"\"Name\"=\"Gr\u00fc\u00dfe\"\r\n"
                                       u"\"Top\"=dword:00000005\r\n\r\n"));
}

TEST_F(RegistryFileTest, MalformedFileIsReportedByLineAndNeverOverwritten) {
  const std::string key = std::string(kHeader) + "[HKEY_CURRENT_USER\\A]\r\n";
  struct Case {
    std::string text;
    int line;
  };
  const std::vector<Case> cases = {
      {"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n", 1},
      {std::string("\xFF\xFEW\0i\0", 6), 1},
      {std::string("\xFF\xFE\0\0W\0\0\0", 8), 1},  // UTF-32
      {std::string(kHeader) + "\r\n\"x\"=dword:1\r\n", 3},
      {std::string(kHeader) + "[HKEY_CLASSES_ROOT\\A]\r\n", 2},
      {std::string(kHeader) + "[HKEY_CURRENT_USER\\A\\\\B]\r\n", 2},
      {std::string(kHeader) + "[HKEY_CURRENT_USER\\A\r\n", 2},
      {std::string(kHeader) + "[-HKEY_CURRENT_USER\\A]\r\n", 2},
      {key + "\"x\"=dword:123456789\r\n", 3},
      // A value cut short is not a smaller one.
      {key + "\"Docking Width\"=dword:0000002", 3},
      {key + "\"x\"=dword:1\r\n", 3},
      {key + "\"x\"=\"no closing quote\r\n", 3},
      {key + "\"x\"=\"a\\nb\"\r\n", 3},
      {key + "\"x\"=\"a\" trailing\r\n", 3},
      {key + "\"x\"=-\r\n", 3},
      {key + "\"x\"=hex:1,zz\r\n", 3},
      {key + "\"x\"=hex:01,\\\r\n  02,,03\r\n", 4},
      {key + "\"x\"=hex:01,\\", 3},
      {key + "\"x\" dword:1\r\n", 3},
      {key + "junk\r\n", 3},
      {std::string(kHeader) + "[HKEY_CURRENT_USER" + KeyPath(sim::kMaxKeyDepth + 1, "\\k") + "]\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteText(file_, c.text);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(sim::UseRegistryFile(file_));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "reported by the caller, which asked for the file";
    const std::string line = "line " + std::to_string(c.line) + ":";
    EXPECT_NE(sim::RegistryLoadError().find(line), std::string::npos) << sim::RegistryLoadError();

    KeyHandle created;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, created.out(), nullptr),
              ERROR_BADDB);
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, "v", 1), ERROR_BADDB);
    EXPECT_EQ(ReadText(file_), c.text);
  }

  // A file that cannot be read at all is treated the same way, changes failing for the reason it cannot.
  std::filesystem::create_directory(folder_ / "folder.reg");
  EXPECT_FALSE(sim::UseRegistryFile(folder_ / "folder.reg"));
  EXPECT_NE(sim::RegistryLoadError().find("cannot be read: Is a directory"), std::string::npos)
      << sim::RegistryLoadError();
  EXPECT_EQ(SetDword(HKEY_CURRENT_USER, "v", 1), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryFileTest, RefusedRootFailsAndChangesNothing) {
  KeyHandle machine = CreateKey(HKEY_LOCAL_MACHINE, "Software\\AppBar");
  ASSERT_EQ(SetDword(machine.get(), "Top", 1), ERROR_SUCCESS);
  const std::string text = ReadText(file_);
  ASSERT_TRUE(sim::SetRootAccessDenied(HKEY_LOCAL_MACHINE, true));

  KeyHandle key;
  EXPECT_EQ(
      RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(), nullptr),
      ERROR_ACCESS_DENIED);
  EXPECT_EQ(key.get(), nullptr);
  EXPECT_EQ(OpenKey(HKEY_LOCAL_MACHINE, "Software\\AppBar", key, KEY_READ), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetDword(machine.get(), "Top", 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetDword(HKEY_LOCAL_MACHINE, "Top", 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValue(machine.get(), "Top"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\AppBar"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadText(file_), text);

  // The other root is unaffected, and lifting the refusal finds everything as it was.
  KeyHandle user = CreateKey(HKEY_CURRENT_USER, "Software\\AppBar");
  EXPECT_EQ(SetDword(user.get(), "Left", 3), ERROR_SUCCESS);
  ASSERT_TRUE(sim::SetRootAccessDenied(HKEY_LOCAL_MACHINE, false));
  StoredValue top;
  ASSERT_EQ(QueryValue(machine.get(), "Top", top), ERROR_SUCCESS);
  EXPECT_EQ(top.data, (std::vector<BYTE>{1, 0, 0, 0}));
  EXPECT_FALSE(sim::SetRootAccessDenied(HKEY_USERS, true));
}

TEST_F(RegistryFileTest, InterruptedWriteLosesNothing) {
  KeyHandle key = CreateKey(HKEY_CURRENT_USER, "Software\\AppBar");
  ASSERT_EQ(SetDword(key.get(), "Left", 1), ERROR_SUCCESS);
  CreateKey(key.get(), "Old");
  struct Case {
    const char* change;
    std::function<LSTATUS()> make;
  };
  KeyHandle created;
  const std::vector<Case> cases = {
      {"set a value", [&] { return SetDword(key.get(), "Left", 2); }},
      {"add a value", [&] { return SetDword(key.get(), "Right", 2); }},
      {"delete a value", [&] { return RegDeleteValue(key.get(), "Left"); }},
      {"create a key",
       [&] {
         return RegCreateKeyEx(key.get(), "New\\Deeper", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, created.out(),
                               nullptr);
       }},
      {"delete a key", [&] { return RegDeleteKey(key.get(), "Old"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const std::string text = ReadText(file_);
    const std::string contents = DumpRegistry();
    sim::FailNextFileWrite(true, ERROR_DISK_FULL);
    EXPECT_EQ(c.make(), ERROR_DISK_FULL);
    EXPECT_EQ(ReadText(file_), text);
    EXPECT_EQ(DumpRegistry(), contents);
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"registry.reg"});
  }
  EXPECT_EQ(created.get(), nullptr);
  // The failure was for one write only.
  EXPECT_EQ(SetDword(key.get(), "Left", 2), ERROR_SUCCESS);
}

TEST_F(RegistryFileTest, KeysGoNoDeeperThanWindowsAllows) {
  const std::string deepest = "k" + KeyPath(sim::kMaxKeyDepth - 1, "\\k");
  KeyHandle key = CreateKey(HKEY_CURRENT_USER, deepest.c_str());
  ASSERT_EQ(SetDword(key.get(), "v", 1), ERROR_SUCCESS);
  const std::string text = ReadText(file_);

  KeyHandle refused;
  EXPECT_EQ(RegCreateKeyEx(key.get(), "k", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, refused.out(), nullptr),
            ERROR_INVALID_PARAMETER);
  const std::string tooDeep = deepest + "\\k";
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, tooDeep.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, refused.out(),
                           nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(refused.get(), nullptr);
  EXPECT_EQ(ReadText(file_), text);

  // The deepest key the file may hold comes back on the next start.
  ASSERT_TRUE(sim::UseRegistryFile(file_)) << sim::RegistryLoadError();
  KeyHandle reopened;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, deepest.c_str(), reopened), ERROR_SUCCESS);
  StoredValue v;
  EXPECT_EQ(QueryValue(reopened.get(), "v", v), ERROR_SUCCESS);
}

TEST_F(RegistryFileTest, UnwritableLocationFailsTheChangeAndKeepsMemoryAsItWas) {
  WriteText(folder_ / "blocker", "a file where a folder should be");
  ASSERT_TRUE(sim::UseRegistryFile(folder_ / "blocker" / "registry.reg"));
  KeyHandle key;
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(), nullptr),
            ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software", key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryFileTest, FoldersAreMadeForTheFileAndAnEmptyPathWritesNothing) {
  const std::filesystem::path nested = folder_ / "state" / "appbar-sim" / "registry.reg";
  ASSERT_TRUE(sim::UseRegistryFile(nested));
  CreateKey(HKEY_CURRENT_USER, "Software");
  EXPECT_TRUE(std::filesystem::exists(nested));

  ASSERT_TRUE(sim::UseRegistryFile({}));
  EXPECT_EQ(sim::RegistryFilePath(), std::filesystem::path());
  KeyHandle key = CreateKey(HKEY_CURRENT_USER, "Software\\InMemory");
  EXPECT_EQ(SetDword(key.get(), "Left", 1), ERROR_SUCCESS);
  EXPECT_EQ(ReadText(nested).find("InMemory"), std::string::npos);
}

TEST_F(RegistryFileTest, DefaultFileIsChosenByTheEnvironmentAndLoadedOnFirstUse) {
  const std::filesystem::path chosen = folder_ / "chosen.reg";
  WriteText(chosen, std::string(kHeader) + "[HKEY_CURRENT_USER\\Software\\Chosen]\r\n");
  ScopedEnvironment environment;
  environment.Set("APPBAR_SIM_REGISTRY", chosen.string());
  sim::ResetRegistry();

  KeyHandle key;
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\Chosen", key), ERROR_SUCCESS);
  EXPECT_EQ(sim::RegistryFilePath(), chosen);
}

}  // namespace

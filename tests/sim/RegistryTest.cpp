// The Reg* functions' behaviour towards their callers: types and sizes, names,
// handles, deletion, access rights and argument errors. These run on an
// in-memory registry; RegistryFileTest covers the file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RegistrySupport.h"
#include "platform/sim/drivers/RegistryDriver.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sim::UseRegistryFile({})); }
  void TearDown() override { sim::UseRegistryFile({}); }
};

TEST_F(RegistryTest, ValuesOfEachTypeReadBackWithTheirTypesAndSizes) {
  DWORD disposition = 0;
  KeyHandle key = CreateKey(HKEY_CURRENT_USER, "Software\\AppBar", &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  CreateKey(HKEY_CURRENT_USER, "Software\\AppBar", &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));

  struct Case {
    const char* name;
    StoredValue value;
  };
  const std::vector<Case> cases = {
      {"Left", {REG_DWORD, {0x1e, 0, 0, 0}}},    {"Allowed Edges", {REG_BINARY, {0x1f}}}, {"Empty", {REG_BINARY, {}}},
      {"Title", {REG_SZ, Bytes("AppBar demo")}}, {"", {REG_SZ, Bytes("default")}},
  };
  for (const Case& c : cases) ASSERT_EQ(SetValue(key.get(), c.name, c.value.type, c.value.data), ERROR_SUCCESS);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DWORD size = static_cast<DWORD>(c.value.data.size());
    DWORD type = 0;
    DWORD reported = 0;
    // Without a buffer: the type and the size needed.
    ASSERT_EQ(RegQueryValueEx(key.get(), c.name, nullptr, &type, nullptr, &reported), ERROR_SUCCESS);
    EXPECT_EQ(type, c.value.type);
    EXPECT_EQ(reported, size);
    // A buffer one byte short: ERROR_MORE_DATA and the size needed, the type still told.
    if (size > 0) {
      std::vector<BYTE> small(size);
      reported = size - 1;
      type = 0;
      EXPECT_EQ(RegQueryValueEx(key.get(), c.name, nullptr, &type, small.data(), &reported), ERROR_MORE_DATA);
      EXPECT_EQ(reported, size);
      EXPECT_EQ(type, c.value.type);
    }
    // A larger buffer: the data, and the size actually copied.
    std::vector<BYTE> buffer(size + 8, 0xCC);
    reported = static_cast<DWORD>(buffer.size());
    ASSERT_EQ(RegQueryValueEx(key.get(), c.name, nullptr, nullptr, buffer.data(), &reported), ERROR_SUCCESS);
    EXPECT_EQ(reported, size);
    EXPECT_EQ(std::vector<BYTE>(buffer.begin(), buffer.begin() + size), c.value.data);
  }

  // A null name is the default value too; a value set again takes the new type and size.
  StoredValue read;
  ASSERT_EQ(QueryValue(key.get(), nullptr, read), ERROR_SUCCESS);
  EXPECT_EQ(read, (StoredValue{REG_SZ, Bytes("default")}));
  ASSERT_EQ(SetString(key.get(), "Left", "thirty"), ERROR_SUCCESS);
  ASSERT_EQ(QueryValue(key.get(), "Left", read), ERROR_SUCCESS);
  EXPECT_EQ(read, (StoredValue{REG_SZ, Bytes("thirty")}));

  EXPECT_EQ(QueryValue(key.get(), "Missing", read), ERROR_FILE_NOT_FOUND);
  KeyHandle missing;
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\Missing", missing), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing.get(), nullptr);
}

TEST_F(RegistryTest, NamesIgnoreCaseButKeepTheirFirstSpelling) {
  KeyHandle key = CreateKey(HKEY_CURRENT_USER, "Software\\AppBar");
  ASSERT_EQ(SetDword(key.get(), "Left", 1), ERROR_SUCCESS);

  KeyHandle sameKey;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "SOFTWARE\\appbar", sameKey), ERROR_SUCCESS);
  DWORD disposition = 0;
  CreateKey(HKEY_CURRENT_USER, "software\\APPBAR", &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  ASSERT_EQ(SetDword(sameKey.get(), "LEFT", 2), ERROR_SUCCESS);

  EXPECT_EQ(DumpKey(HKEY_CURRENT_USER), "[]\n[\\Software]\n[\\Software\\AppBar]\n  Left type 4: 2 0 0 0\n");
}

TEST_F(RegistryTest, EnumerationFollowsTheBufferRules) {
  KeyHandle key = CreateKey(HKEY_CURRENT_USER, "Software\\AppBar");
  for (const char* name : {"beta", "Alpha", "gamma"}) CreateKey(key.get(), name);
  ASSERT_EQ(SetDword(key.get(), "Top", 7), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key.get(), "Caption", "a longer text"), ERROR_SUCCESS);

  // Subkeys come in name order, ignoring case.
  std::vector<std::string> names;
  char name[16];
  DWORD index = 0;
  for (;; ++index) {
    DWORD size = sizeof name;
    FILETIME written{};
    LSTATUS status = RegEnumKeyEx(key.get(), index, name, &size, nullptr, nullptr, nullptr, &written);
    if (status != ERROR_SUCCESS) {
      EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
      break;
    }
    EXPECT_EQ(size, std::strlen(name));
    EXPECT_NE(written.dwHighDateTime, 0u);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma"}));

  // The buffer size counts the terminator: five characters need six.
  DWORD size = 5;
  EXPECT_EQ(RegEnumKeyEx(key.get(), 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  size = 6;
  EXPECT_EQ(RegEnumKeyEx(key.get(), 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(size, 5u);

  // Values come in the order they were set; a short data buffer gets the size it needs.
  DWORD nameSize = sizeof name;
  DWORD type = 0;
  BYTE data[4];
  DWORD dataSize = sizeof data;
  ASSERT_EQ(RegEnumValue(key.get(), 1, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
  EXPECT_STREQ(name, "Caption");
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(dataSize, 14u);
  nameSize = 3;
  EXPECT_EQ(RegEnumValue(key.get(), 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  nameSize = sizeof name;
  EXPECT_EQ(RegEnumValue(key.get(), 2, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, KeyPathsFollowTheWindowsRules) {
  const std::string longest(255, 'k');
  const std::string tooLong(256, 'k');
  struct Case {
    std::string path;
    LSTATUS status;
  };
  const std::vector<Case> cases = {
      {"Software\\Trailing\\", ERROR_SUCCESS},           {"Software\\" + longest, ERROR_SUCCESS},
      {"\\Software\\Leading", ERROR_BAD_PATHNAME},       {"Software\\\\Empty", ERROR_BAD_PATHNAME},
      {"Software\\" + tooLong, ERROR_INVALID_PARAMETER}, {"Software\\Line\nBreak", ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    KeyHandle key;
    EXPECT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, c.path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(), nullptr),
        c.status)
        << c.path;
    EXPECT_EQ(key.get() != nullptr, c.status == ERROR_SUCCESS) << c.path;
    EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, c.path.c_str(), key), c.status) << c.path;
  }
  KeyHandle trailing;
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\Trailing", trailing), ERROR_SUCCESS);

  // An empty path opens the key itself, as a handle of its own.
  KeyHandle software = CreateKey(HKEY_CURRENT_USER, "Software");
  KeyHandle same;
  ASSERT_EQ(OpenKey(software.get(), "", same), ERROR_SUCCESS);
  EXPECT_NE(same.get(), software.get());
  ASSERT_EQ(SetDword(same.get(), "Seen", 1), ERROR_SUCCESS);
  StoredValue seen;
  EXPECT_EQ(QueryValue(software.get(), "Seen", seen), ERROR_SUCCESS);
}

TEST_F(RegistryTest, HandlesThatAreNotOpenAreRefused) {
  KeyHandle closed = CreateKey(HKEY_CURRENT_USER, "Software\\AppBar");
  const HKEY stale = closed.Release();
  ASSERT_EQ(RegCloseKey(stale), ERROR_SUCCESS);

  StoredValue value;
  char name[32];
  DWORD size = sizeof name;
  for (HKEY bad : {static_cast<HKEY>(nullptr), stale, reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x7654320))}) {
    KeyHandle opened;
    EXPECT_EQ(OpenKey(bad, "x", opened), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCreateKeyEx(bad, "x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, opened.out(), nullptr),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetDword(bad, "x", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(QueryValue(bad, "x", value), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegEnumKeyEx(bad, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegDeleteKey(bad, "x"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegFlushKey(bad), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(bad), ERROR_INVALID_HANDLE);
  }
  // Closing a predefined key is allowed and leaves it usable.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  KeyHandle reopened;
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\AppBar", reopened), ERROR_SUCCESS);
}

TEST_F(RegistryTest, DeletingKeysAndValues) {
  KeyHandle parent = CreateKey(HKEY_CURRENT_USER, "Software\\AppBar");
  KeyHandle child = CreateKey(parent.get(), "Child");
  ASSERT_EQ(SetDword(child.get(), "Value", 5), ERROR_SUCCESS);

  // A key with subkeys, and a root, cannot be deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\AppBar"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
  KeyHandle stillThere;
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\AppBar\\Child", stillThere), ERROR_SUCCESS);

  EXPECT_EQ(RegDeleteValue(child.get(), "value"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(child.get(), "value"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(parent.get(), "CHILD"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(parent.get(), "Child"), ERROR_FILE_NOT_FOUND);

  // Handles to the deleted key answer ERROR_KEY_DELETED, even once a key of
  // the same name exists again, and still close.
  CreateKey(parent.get(), "Child");
  StoredValue value;
  char name[32];
  DWORD size = sizeof name;
  KeyHandle sub;
  for (HKEY deleted : {child.get(), stillThere.get()}) {
    EXPECT_EQ(SetDword(deleted, "Value", 6), ERROR_KEY_DELETED);
    EXPECT_EQ(QueryValue(deleted, "Value", value), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumValue(deleted, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCreateKeyEx(deleted, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, sub.out(), nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(RegFlushKey(deleted), ERROR_KEY_DELETED);
  }
  EXPECT_EQ(RegCloseKey(child.Release()), ERROR_SUCCESS);

  // Deleting through an empty path deletes the key the handle names.
  KeyHandle again;
  ASSERT_EQ(OpenKey(parent.get(), "Child", again), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(again.get(), ""), ERROR_SUCCESS);
  EXPECT_EQ(DumpKey(parent.get()), "[]\n");
}

TEST_F(RegistryTest, AccessRightsOfAHandleAreEnforced) {
  CreateKey(HKEY_CURRENT_USER, "Software\\AppBar");
  KeyHandle reader;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\AppBar", reader, KEY_READ), ERROR_SUCCESS);
  KeyHandle writer;
  ASSERT_EQ(OpenKey(HKEY_CURRENT_USER, "Software\\AppBar", writer, KEY_WRITE), ERROR_SUCCESS);

  EXPECT_EQ(SetDword(reader.get(), "Left", 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValue(reader.get(), "Left"), ERROR_ACCESS_DENIED);
  ASSERT_EQ(SetDword(writer.get(), "Left", 1), ERROR_SUCCESS);
  StoredValue value;
  EXPECT_EQ(QueryValue(reader.get(), "Left", value), ERROR_SUCCESS);
  EXPECT_EQ(QueryValue(writer.get(), "Left", value), ERROR_ACCESS_DENIED);
  char name[32];
  DWORD size = sizeof name;
  EXPECT_EQ(RegEnumKeyEx(writer.get(), 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
  // Creating a subkey is checked against the key, not the handle, so a read handle may.
  KeyHandle created;
  EXPECT_EQ(RegCreateKeyEx(reader.get(), "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, created.out(), nullptr),
            ERROR_SUCCESS);
}

TEST_F(RegistryTest, BadArgumentsGetWindowsCodes) {
  KeyHandle key = CreateKey(HKEY_CURRENT_USER, "Software\\AppBar");
  const DWORD number = 1;
  const auto* data = reinterpret_cast<const BYTE*>(&number);
  char name[32];
  DWORD size = sizeof name;
  DWORD reserved = 0;
  BYTE buffer[4];

  EXPECT_EQ(RegSetValueEx(key.get(), "x", 0, REG_DWORD, nullptr, 4), ERROR_NOACCESS);
  EXPECT_EQ(RegSetValueEx(key.get(), "x", 1, REG_DWORD, data, 4), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueEx(key.get(), "two\nlines", 0, REG_DWORD, data, 4), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueEx(key.get(), std::string(16384, 'v').c_str(), 0, REG_DWORD, data, 4), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueEx(key.get(), "x", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueEx(key.get(), "x", &reserved, nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCreateKeyEx(key.get(), "x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, nullptr, nullptr),
            ERROR_INVALID_PARAMETER);
  KeyHandle unused;
  EXPECT_EQ(RegCreateKeyEx(key.get(), nullptr, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, unused.out(), nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegOpenKeyEx(key.get(), "x", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegEnumKeyEx(key.get(), 0, nullptr, &size, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegEnumValue(key.get(), 0, name, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKey(key.get(), nullptr), ERROR_INVALID_PARAMETER);
  // None of the refused calls left anything behind.
  EXPECT_EQ(DumpKey(key.get()), "[]\n");
}

}  // namespace

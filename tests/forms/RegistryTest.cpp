// TRegistry against the simulated registry, kept in a file of the test's own.
#include "platform/forms/Registry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/Exceptions.h"
#include "platform/forms/Utf16.h"
#include "platform/sim/kernel32/AtomicFile.h"
#include "platform/sim/drivers/RegistryDriver.h"
#include "sim/RegistrySupport.h"
#include "sim/ScratchFolder.h"

using namespace appbar::forms;

namespace {

// Each test gets a fresh simulated registry stored in a file in its own scratch folder. TearDown
// disarms any forced write failure and resets the registry, so no test sees another's keys.
class RegistryTest : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp skips the test body, so no test runs against the wrong store.
  void SetUp() override { ASSERT_TRUE(sim::UseRegistryFile(folder_ / "registry.reg")); }
  void TearDown() override {
    sim::FailNextFileWrite(false);
    sim::ResetRegistry();
  }

  // Uses the low-level OpenKey rather than TRegistry, so the checks see what is actually in the
  // store.
  static bool KeyExists(HKEY root, const char* path) {
    KeyHandle key;
    return OpenKey(root, path, key, KEY_READ) == ERROR_SUCCESS;
  }

  // The checks are non-fatal and tagged with the path or name. If a lookup fails, the default
  // StoredValue is returned and the comparison that follows fails as well.
  static StoredValue Stored(const char* path, const char* name) {
    KeyHandle key;
    StoredValue value;
    EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, path, key, KEY_READ), ERROR_SUCCESS) << path;
    EXPECT_EQ(QueryValue(key.get(), name, value), ERROR_SUCCESS) << name;
    return value;
  }

  // The message of the Exception that `action` raises, or a note that it raised none.
  template <class Action>
  static std::string Raised(Action&& action) {
    // Only Exception is caught, so any other exception still fails the test. The sentinel string
    // turns a missing throw into a readable mismatch.
    try {
      action();
    } catch (const Exception& error) {
      return error.Message();
    }
    return "(nothing raised)";
  }

  ScratchFolder folder_;
};

TEST_F(RegistryTest, OpenKeyCreatesOnlyWhenAsked) {
  TRegistry registry;
  EXPECT_EQ(registry.RootKey(), HKEY_CURRENT_USER);

  // A leading backslash resolves from the root. With create false, a missing key fails and nothing
  // is created.
  EXPECT_FALSE(registry.OpenKey("\\Software\\AppBar", false));
  EXPECT_EQ(registry.CurrentKey(), nullptr);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\AppBar"));

  ASSERT_TRUE(registry.OpenKey("\\Software\\AppBar", true));
  EXPECT_NE(registry.CurrentKey(), nullptr);
  // The stored path has no leading backslash.
  EXPECT_EQ(registry.CurrentPath(), "Software\\AppBar");
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\AppBar"));

  // Without the backslash the path goes on from the open key.
  ASSERT_TRUE(registry.OpenKey("Bars\\First", true));
  EXPECT_EQ(registry.CurrentPath(), "Software\\AppBar\\Bars\\First");
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\AppBar\\Bars\\First"));

  // A failed open keeps the key that was open.
  const HKEY open = registry.CurrentKey();
  EXPECT_FALSE(registry.OpenKey("\\Software\\Missing", false));
  EXPECT_EQ(registry.CurrentKey(), open);

  registry.CloseKey();
  EXPECT_EQ(registry.CurrentKey(), nullptr);
  // With nothing open, a relative path resolves from the root, so this equals the absolute form.
  EXPECT_TRUE(registry.OpenKey("Software\\AppBar", false));  // from the root once nothing is open
  EXPECT_EQ(registry.CurrentPath(), "Software\\AppBar");

  // Changing the root closes the open key. Keys belong to their root, so the same path under
  // HKEY_LOCAL_MACHINE does not exist until it is created.
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(registry.CurrentKey(), nullptr);
  EXPECT_FALSE(registry.OpenKey("\\Software\\AppBar", false));
  ASSERT_TRUE(registry.OpenKey("\\Software\\AppBar", true));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\AppBar"));
}

// Opening a second key closes the first, and destroying the object closes the current one. Both
// are shown by RegCloseKey rejecting the handles afterwards.
TEST_F(RegistryTest, KeysAreClosedWhenReplacedOrDestroyed) {
  HKEY first = nullptr;
  HKEY second = nullptr;
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\AppBar", true));
    first = registry.CurrentKey();
    ASSERT_TRUE(registry.OpenKey("\\Software", false));
    second = registry.CurrentKey();
    EXPECT_EQ(RegCloseKey(first), ERROR_INVALID_HANDLE);
  }
  EXPECT_EQ(RegCloseKey(second), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, IntegersAndBooleansAreDwords) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\Software\\AppBar", true));
  registry.WriteInteger("Left", -2);
  registry.WriteInteger("Top", 0x12345678);
  registry.WriteBool("Auto Hide", true);
  registry.WriteBool("Always on Top", false);

  // DWORDs are stored little-endian in two's complement. -2 is 0xFFFFFFFE, giving FE FF FF FF.
  // 0x12345678 gives 78 56 34 12. Booleans are stored as 1 and 0.
  EXPECT_EQ(Stored("Software\\AppBar", "Left"), (StoredValue{REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF}}));
  EXPECT_EQ(Stored("Software\\AppBar", "Top"), (StoredValue{REG_DWORD, {0x78, 0x56, 0x34, 0x12}}));
  EXPECT_EQ(Stored("Software\\AppBar", "Auto Hide"), (StoredValue{REG_DWORD, {1, 0, 0, 0}}));
  EXPECT_EQ(Stored("Software\\AppBar", "Always on Top"), (StoredValue{REG_DWORD, {0, 0, 0, 0}}));

  // The range covers both ends of int32 and a value above 16 bits (70000), so sign loss or
  // truncation would show.
  for (int32_t value : {INT32_MIN, -1, 0, 70000, INT32_MAX}) {
    registry.WriteInteger("Width", value);
    EXPECT_EQ(registry.ReadInteger("Width"), value);
  }
  EXPECT_TRUE(registry.ReadBool("Auto Hide"));
  EXPECT_FALSE(registry.ReadBool("Always on Top"));
  registry.WriteInteger("Docking Enabled", 7);  // any non-zero value is true
  EXPECT_TRUE(registry.ReadBool("Docking Enabled"));

  // Each write replaces the value, whatever its type was.
  ASSERT_EQ(SetString(registry.CurrentKey(), "Placement", "left"), ERROR_SUCCESS);
  registry.WriteInteger("Placement", 3);
  EXPECT_EQ(Stored("Software\\AppBar", "Placement"), (StoredValue{REG_DWORD, {3, 0, 0, 0}}));
}

TEST_F(RegistryTest, MissingOrMistypedValuesRaise) {
  TRegistry registry;
  EXPECT_EQ(Raised([&] { registry.ReadInteger("Left"); }), "Failed to get data for 'Left'");  // no key open

  ASSERT_TRUE(registry.OpenKey("\\Software\\AppBar", true));
  const HKEY key = registry.CurrentKey();
  ASSERT_EQ(SetString(key, "Text", "12"), ERROR_SUCCESS);
  ASSERT_EQ(SetValue(key, "Raw", REG_BINARY, {1, 0, 0, 0}), ERROR_SUCCESS);
  ASSERT_EQ(SetValue(key, "Short", REG_DWORD, {1, 0}), ERROR_SUCCESS);
  ASSERT_EQ(SetValue(key, "Long", REG_DWORD, {1, 0, 0, 0, 0, 0, 0, 0}), ERROR_SUCCESS);

  // A missing value and a REG_DWORD of the wrong length (2 or 8 bytes) both report "Failed to get
  // data". A value of another type, even 4 bytes of REG_BINARY, reports "Invalid data type".
  // ReadBool applies the same checks with the same messages.
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"Missing", "Failed to get data for 'Missing'"}, {"Text", "Invalid data type for 'Text'"},
      {"Raw", "Invalid data type for 'Raw'"},          {"Short", "Failed to get data for 'Short'"},
      {"Long", "Failed to get data for 'Long'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Raised([&] { registry.ReadInteger(c.name); }), c.message);
    EXPECT_EQ(Raised([&] { registry.ReadBool(c.name); }), c.message);
  }
}

TEST_F(RegistryTest, BinaryData) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\Software\\AppBar", true));
  const std::array<BYTE, 1> edges{0x1F};
  registry.WriteBinaryData("Allowed Edges", edges);
  EXPECT_EQ(Stored("Software\\AppBar", "Allowed Edges"), (StoredValue{REG_BINARY, {0x1F}}));

  // The buffer is pre-filled with 0xAA so a read that writes nothing can be told apart from one
  // that writes.
  std::array<BYTE, 1> buffer{0xAA};
  EXPECT_EQ(registry.ReadBinaryData("Allowed Edges", buffer), 1);
  EXPECT_EQ(buffer[0], 0x1F);

  // Missing and empty values read as nothing and leave the buffer alone.
  buffer[0] = 0xAA;
  EXPECT_EQ(registry.ReadBinaryData("Missing", buffer), 0);
  registry.WriteBinaryData("Empty", {});
  EXPECT_EQ(registry.ReadBinaryData("Empty", buffer), 0);
  EXPECT_EQ(buffer[0], 0xAA);

  // A 2-byte value does not fit a 1-byte buffer. The read raises and leaves the buffer as it was.
  registry.WriteBinaryData("Wide", std::array<BYTE, 2>{1, 2});
  EXPECT_EQ(Raised([&] { registry.ReadBinaryData("Wide", buffer); }), "Failed to get data for 'Wide'");
  EXPECT_EQ(buffer[0], 0xAA);
  registry.WriteInteger("Number", 1);
  EXPECT_EQ(Raised([&] { registry.ReadBinaryData("Number", buffer); }), "Invalid data type for 'Number'");

  // A larger buffer gets only the stored bytes (returned count 2), and the rest keeps its zeros.
  std::array<BYTE, 4> roomy{};
  EXPECT_EQ(registry.ReadBinaryData("Wide", roomy), 2);
  EXPECT_EQ(roomy, (std::array<BYTE, 4>{1, 2, 0, 0}));
}

TEST_F(RegistryTest, ValueExistsAndDataSize) {
  TRegistry registry;
  // With no key open, ValueExists is false and GetDataSize returns -1, as for a missing value.
  EXPECT_FALSE(registry.ValueExists("Left"));
  EXPECT_EQ(registry.GetDataSize("Left"), -1);
  ASSERT_TRUE(registry.OpenKey("\\Software\\AppBar", true));
  registry.WriteInteger("Left", 5);
  registry.WriteBinaryData("Allowed Edges", std::array<BYTE, 1>{3});
  EXPECT_TRUE(registry.ValueExists("Left"));
  EXPECT_FALSE(registry.ValueExists("Top"));
  // A DWORD counts 4 bytes, and the binary value its own length of 1.
  EXPECT_EQ(registry.GetDataSize("Left"), 4);
  EXPECT_EQ(registry.GetDataSize("Allowed Edges"), 1);
  EXPECT_EQ(registry.GetDataSize("Top"), -1);
}

TEST_F(RegistryTest, RefusedWritesRaise) {
  TRegistry registry;
  EXPECT_EQ(Raised([&] { registry.WriteInteger("Left", 1); }), "Failed to set data for 'Left'");  // no key open

  ASSERT_TRUE(registry.OpenKey("\\Software\\AppBar", true));
  registry.WriteInteger("Left", 10);

  // The store's file cannot be written: nothing changes.
  sim::FailNextFileWrite();
  EXPECT_EQ(Raised([&] { registry.WriteInteger("Left", 20); }), "Failed to set data for 'Left'");
  EXPECT_EQ(registry.ReadInteger("Left"), 10);

  // The root refuses every change, also through a key opened before.
  ASSERT_TRUE(sim::SetRootAccessDenied(HKEY_CURRENT_USER, true));
  EXPECT_EQ(Raised([&] { registry.WriteInteger("Left", 20); }), "Failed to set data for 'Left'");
  EXPECT_EQ(Raised([&] { registry.WriteBool("Auto Hide", true); }), "Failed to set data for 'Auto Hide'");
  EXPECT_EQ(Raised([&] { registry.WriteBinaryData("Allowed Edges", std::array<BYTE, 1>{1}); }),
            "Failed to set data for 'Allowed Edges'");
  EXPECT_EQ(registry.ReadInteger("Left"), 10);

  // ... and its keys can be neither opened nor created.
  TRegistry other;
  // Opening fails under a denied root both with and without create, and no key becomes current.
  EXPECT_FALSE(other.OpenKey("\\Software\\AppBar", false));
  EXPECT_FALSE(other.OpenKey("\\Software\\Other", true));
  EXPECT_EQ(other.CurrentKey(), nullptr);
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeTree) {
  // The sibling shares the "Software\AppBar" prefix, so the later checks show that deletion
  // follows key boundaries, not string prefixes.
  for (const char* path : {"Software\\AppBar\\Bars\\First", "Software\\AppBar\\Bars\\Second",
                           "Software\\AppBar\\Options", "Software\\AppBarSibling"}) {
    KeyHandle key = CreateKey(HKEY_CURRENT_USER, path);
    ASSERT_EQ(SetDword(key.get(), "Value", 1), ERROR_SUCCESS);
  }
  TRegistry registry;

  // A path that would address the root itself is refused, and nothing goes.
  EXPECT_FALSE(registry.DeleteKey(""));
  EXPECT_FALSE(registry.DeleteKey("\\"));
  // Deleting a missing key returns false rather than raising.
  EXPECT_FALSE(registry.DeleteKey("\\Software\\Missing"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\AppBar\\Bars\\First"));

  // Access is restored before the check, because a denied root also refuses opening its keys.
  ASSERT_TRUE(sim::SetRootAccessDenied(HKEY_CURRENT_USER, true));
  EXPECT_FALSE(registry.DeleteKey("\\Software\\AppBar"));
  ASSERT_TRUE(sim::SetRootAccessDenied(HKEY_CURRENT_USER, false));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\AppBar\\Bars\\First"));

  // Without the backslash the path goes on from the open key; the open key itself is not addressable.
  ASSERT_TRUE(registry.OpenKey("\\Software\\AppBar", false));
  EXPECT_FALSE(registry.DeleteKey(""));
  // Deleting "Bars" removes it with both subkeys, First and Second, while Options stays.
  EXPECT_TRUE(registry.DeleteKey("Bars"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\AppBar\\Bars"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\AppBar\\Options"));
  registry.CloseKey();

  // From the root, AppBar goes with everything under it, but its parent and the prefix-sharing
  // sibling remain. A second delete of the same path returns false.
  EXPECT_TRUE(registry.DeleteKey("\\Software\\AppBar"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\AppBar"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\AppBarSibling"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software"));
  EXPECT_FALSE(registry.DeleteKey("\\Software\\AppBar"));

  // The other root's key of the same name is its own.
  CreateKey(HKEY_LOCAL_MACHINE, "Software\\AppBar\\Bars");
  CreateKey(HKEY_CURRENT_USER, "Software\\AppBar");
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  // With no key open, the relative path resolves from the new root, so only the HKEY_LOCAL_MACHINE
  // copy is removed.
  EXPECT_TRUE(registry.DeleteKey("Software\\AppBar"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\AppBar"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\AppBar"));
}

TEST_F(RegistryTest, NamesThatAreNotAsciiReachTheRegistryWhole) {
  // UTF-8, as the framework keeps text: "AppBar Ünïcödé ✓" and "Jürgen's 𝄞".
  const std::string key =
      "Software\\AppBar \xC3\x9Cn\xC3\xAF"
      "c\xC3\xB6"
      "d\xC3\xA9 \xE2\x9C\x93";
  const std::string value = "J\xC3\xBCrgen's \xF0\x9D\x84\x9E";
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\" + key + "\\Bars", true));
  EXPECT_EQ(registry.CurrentPath(), key + "\\Bars");
  // The value name ends in a 4-byte UTF-8 character, which becomes a surrogate pair in UTF-16. -7
  // is stored as F9 FF FF FF.
  registry.WriteInteger(value, -7);
  registry.WriteBinaryData(value + " data", std::vector<BYTE>{1, 2, 3});

  // The registry holds the names themselves, not their bytes taken as another code page.
  EXPECT_EQ(Stored((key + "\\Bars").c_str(), value.c_str()), (StoredValue{REG_DWORD, {0xF9, 0xFF, 0xFF, 0xFF}}));
  // A separate TRegistry opens the key by the same UTF-8 path, showing that names round-trip, not
  // just the one open handle.
  TRegistry reader;
  ASSERT_TRUE(reader.OpenKey("\\" + key + "\\Bars", false));
  EXPECT_EQ(reader.ReadInteger(value), -7);
  EXPECT_TRUE(reader.ValueExists(value + " data"));
  EXPECT_EQ(reader.GetDataSize(value + " data"), 3);

  registry.CloseKey();
  reader.CloseKey();
  EXPECT_TRUE(
      registry.DeleteKey("\\Software\\AppBar \xC3\x9Cn\xC3\xAF"
                         "c\xC3\xB6"
                         "d\xC3\xA9 \xE2\x9C\x93"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key.c_str()));
}

TEST_F(RegistryTest, NamesThatAreNotUtf8AreRefused) {
  TRegistry registry;
  // Invalid UTF-8 raises EEncodingError before anything is created.
  EXPECT_THROW(registry.OpenKey("\\Software\\J\xFCrgen", true), EEncodingError);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\J\xFCrgen"));
  ASSERT_TRUE(registry.OpenKey("\\Software\\AppBar", true));
  // The message escapes the bad byte as \xFF and keeps the readable part.
  EXPECT_EQ(Raised([&] { registry.WriteInteger("Left\xFF", 1); }), "Text is not valid UTF-8: \"Left\\xFF\"");
  // "[]\n" shows the key holds no values, so the refused name wrote nothing.
  EXPECT_EQ(DumpKey(registry.CurrentKey()), "[]\n");
}

}  // namespace

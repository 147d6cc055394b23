// TIniFile against the simulated profile functions, in a folder of the test's own.
#include "platform/forms/IniFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/forms/Exceptions.h"
#include "platform/forms/IniInteger.h"
#include "platform/forms/Utf16.h"
#include "platform/sim/drivers/ProfileDriver.h"
#include "sim/ScratchFolder.h"

using namespace appbar::forms;

namespace {

// Each test gets its own scratch folder, and the Windows and application data folders are pointed
// inside it.
class IniFileTest : public ::testing::Test {
 protected:
  // Files named without a folder must not land in the user's own state.
  void SetUp() override {
    sim::UseWindowsDirectory(folder_ / "windows");
    sim::UseAppDataDirectory(folder_ / "appdata");
  }
  void TearDown() override {
    // Empty paths undo the redirection, so nothing later uses folders of a scratch folder that is
    // gone.
    sim::UseWindowsDirectory({});
    sim::UseAppDataDirectory({});
  }

  // Declared before file_, so it is initialized first; file_'s initializer depends on it.
  ScratchFolder folder_;
  const std::string file_ = (folder_ / "appbar.ini").string();
};

// Each write reaches the file at once, with no flush call. Lines end in CRLF, and a new section
// follows a blank line. INT32_MIN is written as -2147483648, and booleans are written as 1 and 0.
TEST_F(IniFileTest, WritesGoStraightToTheFile) {
  TIniFile ini(file_);
  ini.WriteInteger("AppBar", "Left", -42);
  EXPECT_EQ(ReadText(file_), "[AppBar]\r\nLeft=-42\r\n");
  ini.WriteBool("AppBar", "Auto Hide", true);
  ini.WriteBool("AppBar", "Always on Top", false);
  ini.WriteInteger("AppBar", "Top", INT32_MIN);
  ini.WriteString("Other", "Name", "bar");
  EXPECT_EQ(ReadText(file_),
            "[AppBar]\r\nLeft=-42\r\nAuto Hide=1\r\nAlways on Top=0\r\nTop=-2147483648\r\n\r\n[Other]\r\nName=bar\r\n");

  // A second object on the same file, so the checks show what another reader sees on disk.
  const TIniFile reader(file_);
  EXPECT_EQ(reader.ReadInteger("AppBar", "Left", 0), -42);
  EXPECT_EQ(reader.ReadInteger("AppBar", "Top", 0), INT32_MIN);
  EXPECT_TRUE(reader.ReadBool("AppBar", "Auto Hide", false));
  EXPECT_FALSE(reader.ReadBool("AppBar", "Always on Top", true));
  EXPECT_EQ(reader.ReadString("Other", "Name", ""), "bar");

  ini.WriteInteger("AppBar", "Left", 7);  // replaced in place
  // The reader was made before the rewrite and still sees 7, so reads are not cached.
  EXPECT_EQ(reader.ReadInteger("AppBar", "Left", 0), 7);
}

// A missing file, section or key gives the caller's default unchanged. ReadBool is checked with
// both defaults to show it invents nothing.
TEST_F(IniFileTest, MissingOrUnreadableKeysGiveTheDefault) {
  const TIniFile ini(file_);  // no file yet
  EXPECT_EQ(ini.ReadString("AppBar", "Name", "none"), "none");
  EXPECT_EQ(ini.ReadInteger("AppBar", "Left", -5), -5);
  EXPECT_TRUE(ini.ReadBool("AppBar", "Auto Hide", true));
  EXPECT_FALSE(ini.ReadBool("AppBar", "Auto Hide", false));

  // Written by hand with LF-only line endings, which reads the same.
  WriteText(file_, "[AppBar]\nWord=abc\nEmpty=\nFlag=7\nZero=0\n");
  EXPECT_EQ(ini.ReadInteger("AppBar", "Word", 5), 5);
  EXPECT_EQ(ini.ReadInteger("AppBar", "Empty", 9), 9);
  // A key that is present but empty gives "" to ReadString, while ReadInteger gives its default
  // for the same key.
  EXPECT_EQ(ini.ReadString("AppBar", "Empty", "none"), "");
  // A value that is not an integer gives ReadBool its default. Any nonzero integer, such as 7, is
  // true, and 0 is false.
  EXPECT_TRUE(ini.ReadBool("AppBar", "Word", true));
  EXPECT_FALSE(ini.ReadBool("AppBar", "Word", false));
  EXPECT_TRUE(ini.ReadBool("AppBar", "Flag", false));
  EXPECT_FALSE(ini.ReadBool("AppBar", "Zero", true));
  EXPECT_EQ(ini.ReadInteger("Elsewhere", "Flag", 3), 3);
}

// Only the first 1023 characters are parsed. "Fits" is 1022 zeros then "7", 1023 characters in
// all, so it is read whole as 7. "Cut" is 1023 zeros then "7", 1024 characters, so only zeros are
// read and the result is 0.
TEST_F(IniFileTest, IntegersAreReadFromTheFirst1023Characters) {
  TIniFile ini(file_);
  // Blanks survive in the file only inside quotes.
  WriteText(file_, "[AppBar]\nHex=0x1F\nBlank=\" \t12\"\n");
  EXPECT_EQ(ini.ReadInteger("AppBar", "Hex", 0), 31);
  // The profile read drops the quotes, leaving a space and a tab before 12, and leading blanks are
  // accepted.
  EXPECT_EQ(ini.ReadInteger("AppBar", "Blank", 0), 12);

  ini.WriteString("AppBar", "Fits", std::string(1022, '0') + "7");
  ini.WriteString("AppBar", "Cut", std::string(1023, '0') + "7");
  EXPECT_EQ(ini.ReadInteger("AppBar", "Fits", -1), 7);
  EXPECT_EQ(ini.ReadInteger("AppBar", "Cut", -1), 0);
}

// Strings have no 1023-character limit: 5000 characters come back whole.
TEST_F(IniFileTest, StringsAreReadWhole) {
  TIniFile ini(file_);
  const std::string longText(5000, 'x');
  ini.WriteString("AppBar", "Long", longText);
  EXPECT_EQ(ini.ReadString("AppBar", "Long", ""), longText);
}

// The folder named in the path does not exist, so every write fails. Each kind of write raises an
// Exception with the same message, built from the path as given.
TEST_F(IniFileTest, RefusedWritesRaise) {
  const std::string file = (folder_ / "missing" / "appbar.ini").string();
  TIniFile ini(file);
  const std::string expected = "Unable to write to " + file;
  // Returns "(nothing raised)" when no exception comes, so a failing EXPECT_EQ shows something
  // readable.
  const auto raised = [](auto&& write) -> std::string {
    try {
      write();
    } catch (const Exception& error) {
      return error.Message();
    }
    return "(nothing raised)";
  };
  EXPECT_EQ(raised([&] { ini.WriteInteger("AppBar", "Left", 1); }), expected);
  EXPECT_EQ(raised([&] { ini.WriteBool("AppBar", "Auto Hide", true); }), expected);
  EXPECT_EQ(raised([&] { ini.WriteString("AppBar", "Name", "bar"); }), expected);
  // The failed writes do not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

TEST_F(IniFileTest, PathsSectionsKeysAndValuesThatAreNotAsciiGoWhole) {
  // "Jürgen ✓" as a folder, "Jürgen.ini", "Größe", "Höhe" and "𝄞 € ü".
  const std::filesystem::path folder = folder_ / "J\xC3\xBCrgen \xE2\x9C\x93";
  std::filesystem::create_directory(folder);
  const std::string file = (folder / "J\xC3\xBCrgen.ini").string();
  TIniFile ini(file);
  // Path gives back the name as passed, byte for byte.
  EXPECT_EQ(ini.Path(), file);
  ini.WriteString(
      "Gr\xC3\xB6\xC3\x9F"
      "e",
      "H\xC3\xB6he", "\xF0\x9D\x84\x9E \xE2\x82\xAC \xC3\xBC");
  ini.WriteInteger(
      "Gr\xC3\xB6\xC3\x9F"
      "e",
      "Breite", 12);

  // The file holds the same UTF-8 bytes that were passed in.
  EXPECT_EQ(ReadText(file),
            "[Gr\xC3\xB6\xC3\x9F"
            "e]\r\nH\xC3\xB6he=\xF0\x9D\x84\x9E \xE2\x82\xAC \xC3\xBC\r\nBreite=12\r\n");
  const TIniFile reader(file);
  EXPECT_EQ(reader.ReadString("Gr\xC3\xB6\xC3\x9F"
                              "e",
                              "H\xC3\xB6he", ""),
            "\xF0\x9D\x84\x9E \xE2\x82\xAC \xC3\xBC");
  EXPECT_EQ(reader.ReadInteger("Gr\xC3\xB6\xC3\x9F"
                               "e",
                               "Breite", 0),
            12);
  EXPECT_EQ(reader.ReadString("Gr\xC3\xB6\xC3\x9F"
                              "e",
                              "Fehlt", "\xC3\xA4"),
            "\xC3\xA4");
}

// Bytes that are not valid UTF-8 raise EEncodingError from the constructor, a write and a read
// alike. None of these calls creates the file.
TEST_F(IniFileTest, TextThatIsNotUtf8IsRefused) {
  EXPECT_THROW(TIniFile((folder_ / "J\xFCrgen.ini").string()), EEncodingError);
  TIniFile ini(file_);
  EXPECT_THROW(ini.WriteString("AppBar", "Name", "J\xFCrgen"), EEncodingError);
  EXPECT_THROW(ini.ReadString("AppBar\xFF", "Name", ""), EEncodingError);
  EXPECT_FALSE(std::filesystem::exists(file_));
}

// A bare name is joined to the application data folder with a backslash. The constructor creates
// that folder, before any write, and FileName keeps the name as passed.
TEST_F(IniFileTest, ANameWithoutAFolderIsInTheApplicationDataFolder) {
  const std::filesystem::path appData = folder_ / "appdata", windows = folder_ / "windows";
  TIniFile ini("bar.ini");
  EXPECT_EQ(ini.FileName(), "bar.ini");
  EXPECT_EQ(ini.Path(), appData.string() + "\\bar.ini");
  EXPECT_TRUE(std::filesystem::is_directory(appData)) << "the folder is made when it is missing";
  ini.WriteInteger("Bar", "Left", 5);
  EXPECT_EQ(ReadText(appData / "bar.ini"), "[Bar]\r\nLeft=5\r\n");
  EXPECT_FALSE(std::filesystem::exists(windows / "bar.ini"));

  // A name with a folder, relative or absolute, stays as it is.
  for (const std::string& name :
       {std::string("settings\\bar.ini"), std::string("settings/bar.ini"), (folder_ / "bar.ini").string()})
    EXPECT_EQ(TIniFile(name).Path(), name);
}

// A read falls back to the Windows folder. The first write copies the whole earlier file to the
// application data folder and changes it there, so Top=6 survives beside the new Left=7.
TEST_F(IniFileTest, AFileLeftInTheWindowsFolderIsReadThereAndMovedByTheFirstWrite) {
  const std::filesystem::path appData = folder_ / "appdata", windows = folder_ / "windows";
  std::filesystem::create_directories(windows);
  const std::string earlier = "[Bar]\r\nLeft=5\r\nTop=6\r\n";
  WriteText(windows / "bar.ini", earlier);

  TIniFile ini("bar.ini");
  EXPECT_EQ(ini.ReadInteger("Bar", "Left", 0), 5);
  EXPECT_FALSE(std::filesystem::exists(appData / "bar.ini")) << "reading moves nothing";

  ini.WriteInteger("Bar", "Left", 7);
  EXPECT_EQ(ReadText(appData / "bar.ini"), "[Bar]\r\nLeft=7\r\nTop=6\r\n");
  EXPECT_EQ(ReadText(windows / "bar.ini"), earlier) << "the file left behind is not touched";
  EXPECT_EQ(ini.ReadInteger("Bar", "Top", 0), 6);

  // Once the new place has the file, the earlier one is no longer read.
  WriteText(windows / "bar.ini", "[Bar]\r\nTop=99\r\n");
  // A new object finds the file in the application data folder first, so the 99 in the Windows
  // folder is ignored.
  EXPECT_EQ(TIniFile("bar.ini").ReadInteger("Bar", "Top", 0), 6);
}

// Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF is -1 and 0x80000000 is INT32_MIN.
// Decimal must fit in int32_t. Leading blanks are allowed, trailing ones are not, and a sign never
// combines with a hexadecimal prefix. Leading zeros may take a hexadecimal number past eight
// digits, as in $000000000A.
TEST(IniFileIntegerText, ReadsDecimalAndHexadecimalWithinThirtyTwoBits) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"+42", 42},
      {"-42", -42},
      {"-0", 0},
      {"  17", 17},
      {"\t17", 17},
      {"000000000000000000000042", 42},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$1f", 31},
      {"$1F", 31},
      {"  $10", 16},
      {"0x7FFFFFFF", INT32_MAX},
      {"$FFFFFFFF", -1},  // hexadecimal is the 32-bit pattern
      {"0x80000000", INT32_MIN},
      {"$000000000A", 10},
      // Everything else gives nothing, so the caller's default.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"12 ", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"$g", std::nullopt},
      {"-$1", std::nullopt},
      {"$-1", std::nullopt},
      {"0x$1", std::nullopt},
      {" 0x1F", std::nullopt},  // the 0x prefix counts only at the very start
      {"x1F", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"$100000000", std::nullopt},
  };
  // On failure the text is printed in quotes, so blank cases can be told apart.
  for (const auto& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace

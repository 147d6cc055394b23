// The private-profile (INI file) functions as Windows programs use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/Win32.h"
#include "platform/sim/kernel32/AtomicFile.h"
#include "platform/sim/drivers/ProfileDriver.h"

namespace {

// Each test gets a fresh scratch folder and points the simulated Windows directory at its windows
// subfolder, where bare file names and WIN.INI resolve; TearDown clears that setting and any
// failure armed by sim::FailNextFileWrite, so later tests start unaffected.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { sim::UseWindowsDirectory(folder_ / "windows"); }
  void TearDown() override {
    sim::UseWindowsDirectory({});
    sim::FailNextFileWrite(false);
  }

  // The returned length, not a terminator, sizes the result, so the string holds exactly what the
  // call reports copying into the 256-byte buffer.
  std::string Read(const char* section, const char* key, const char* fallback = "default") const {
    char buffer[256];
    DWORD length = GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, file_.c_str());
    return std::string(buffer, length);
  }
  BOOL Write(const char* section, const char* key, const char* value) const {
    return WritePrivateProfileString(section, key, value, file_.c_str());
  }

  ScratchFolder folder_;
  // Declared after folder_, so folder_ is already constructed when its path is used here.
  const std::string file_ = (folder_ / "appbar.ini").string();
};

TEST_F(ProfileTest, ValuesReadBackAsWindowsReadsThem) {
  ASSERT_TRUE(Write("AppBar", "Hex", "  0x1F  "));
  ASSERT_TRUE(Write("AppBar", "Double", "\"quoted\""));
  ASSERT_TRUE(Write("AppBar", "Single", "'single'"));
  ASSERT_TRUE(Write("AppBar", "Unbalanced", "\"open"));
  ASSERT_TRUE(Write("AppBar", "Inner", "a \"b\" c"));

  // Reads trim surrounding blanks, match sections and keys without case and after trimming, and
  // strip one pair of matching quotes of either kind; an unbalanced or inner quote stays.
  EXPECT_EQ(Read("AppBar", "Hex"), "0x1F");
  EXPECT_EQ(Read("appbar", "DOUBLE"), "quoted");
  EXPECT_EQ(Read(" AppBar ", " Single "), "single");
  EXPECT_EQ(Read("APPBAR", "unbalanced"), "\"open");
  EXPECT_EQ(Read("AppBar", "Inner"), "a \"b\" c");

  // Another spelling of the same section and key replaces the value in place.
  ASSERT_TRUE(Write("APPBAR", "hex", "31"));
  // The rewrite keeps the first spelling of the section and the key and ends every line it writes
  // with CRLF.
  EXPECT_EQ(ReadText(file_),
            "[AppBar]\r\nHex=31\r\nDouble=\"quoted\"\r\nSingle='single'\r\nUnbalanced=\"open\r\nInner=a \"b\" c\r\n");
}

TEST_F(ProfileTest, ChangesTouchOnlyTheirOwnLines) {
  WriteText(file_,
            "; settings\n"
            "[First]\n"
            "Key = old value ; not a comment\n"
            "\n"
            "; about Second\n"
            "[Second]\r\n"
            "A=1\r\n"
            "\r\n"
            "[Third]\n"
            "last=x");
  // The semicolon inside the value does not start a comment; it is read as part of the value.
  EXPECT_EQ(Read("First", "key"), "old value ; not a comment");

  struct Step {
    const char* section;
    const char* key;
    const char* value;
    std::string text;
  };
  // The first step rewrites only the Key line and drops its spaces; every other line, blank lines
  // and mixed line endings included, stays as it was.
  const std::string start = "; settings\n[First]\nKey=new\n\n; about Second\n[Second]\r\n";
  // New keys go after the last key of their section with a bare LF; a new section is appended
  // after a blank line, once the last line has been given its missing LF. Deleting a key drops its
  // line, and deleting [Third] drops its header, its key and the blank line before [Fourth].
  const std::vector<Step> steps = {
      {"first", "KEY", "new", start + "A=1\r\n\r\n[Third]\nlast=x"},
      {"Second", "B", "2", start + "A=1\r\nB=2\n\r\n[Third]\nlast=x"},
      {"Fourth", "k", "v", start + "A=1\r\nB=2\n\r\n[Third]\nlast=x\n\n[Fourth]\nk=v\n"},
      {"second", "a", nullptr, start + "B=2\n\r\n[Third]\nlast=x\n\n[Fourth]\nk=v\n"},
      {"THIRD", nullptr, nullptr, start + "B=2\n\r\n[Fourth]\nk=v\n"},
      // Deleting what is not there succeeds and changes nothing.
      {"Second", "missing", nullptr, start + "B=2\n\r\n[Fourth]\nk=v\n"},
      {"Missing", nullptr, nullptr, start + "B=2\n\r\n[Fourth]\nk=v\n"},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(Write(step.section, step.key, step.value)) << step.text;
    EXPECT_EQ(ReadText(file_), step.text);
  }
}

TEST_F(ProfileTest, ListsAndTruncationFollowTheWindowsRules) {
  // [One] and [one] are one section split in two, and [Two] has no keys.
  WriteText(file_, "[One]\na=1\nbb=2\n[Two]\n[one]\nc=3456\na=dup\n");
  struct Case {
    const char* section;
    const char* key;
    DWORD size;
    std::string expected;  // the leading bytes of the buffer
    DWORD length;
  };
  using namespace std::string_literals;
  // Names are listed once each, every name ending in a null and the list ending in another. A
  // short buffer keeps only whole names and answers size - 2, so with 6 bytes only One fits and
  // the answer is 4; a value is cut to size - 1 characters and the answer is their count.
  const std::vector<Case> cases = {
      {nullptr, nullptr, 100, "One\0Two\0\0"s, 8},
      {nullptr, nullptr, 6, "One\0\0\0"s, 4},  // cut short: the last name ends in two nulls
      {nullptr, nullptr, 5, "One\0\0"s, 3},
      {nullptr, nullptr, 2, "\0\0"s, 0},
      {"ONE", nullptr, 100, "a\0bb\0c\0\0"s, 7},  // both [One] sections, each key once
      {"Missing", nullptr, 100, "\0\0"s, 0},
      {"one", "C", 100, "3456\0"s, 4},
      {"one", "C", 3, "34\0"s, 2},  // cut to size - 1
      {"one", "C", 1, "\0"s, 0},
      {"one", "a", 100, "1\0"s, 1},  // the first of two keys wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + "/" + (c.key ? c.key : "(null)") + " in " +
                 std::to_string(c.size));
    // Prefilled with X so that bytes the call did not write show up in the comparison.
    std::vector<char> buffer(c.size, 'X');
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "", buffer.data(), c.size, file_.c_str()), c.length);
    EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected);
  }
  char buffer[4];
  SetLastError(0);
  GetPrivateProfileString("One", "bb", "", buffer, 1, file_.c_str());
  // A one-byte buffer cannot hold the value 2, so the call reports ERROR_MORE_DATA.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
  // A zero-size buffer gets nothing written, and the call answers 0.
  EXPECT_EQ(GetPrivateProfileString("One", "bb", "", buffer, 0, file_.c_str()), 0u);
}

TEST_F(ProfileTest, MissingValuesGiveTheDefault) {
  EXPECT_EQ(Read("AppBar", "Left", "fallback"), "fallback");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << "a missing file reads as empty";
  EXPECT_EQ(Read("AppBar", "Left", "trailing  \t "), "trailing");
  EXPECT_EQ(Read("AppBar", "Left", nullptr), "");

  WriteText(file_, "[N]\na=42\nb=  7\nc=102abc\nd=-5\ne=abc\nf=\ng=+9\nh=4294967295\n");
  EXPECT_EQ(Read("N", "missing", "fallback"), "fallback");
  // A missing key in an existing file also reports ERROR_FILE_NOT_FOUND, while a key that is found
  // sets ERROR_SUCCESS.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(Read("N", "a"), "42");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

  struct Case {
    const char* key;
    UINT expected;
  };
  // Section n finds [N]; 11 is the default, returned for an empty value or a missing key, while
  // text without leading digits reads as 0.
  for (const Case& c : std::vector<Case>{{"a", 42},
                                         {"b", 7},
                                         {"c", 102},  // the leading digits count
                                         {"d", 0},    // a negative value reads as zero
                                         {"e", 0},
                                         {"f", 11},  // empty: the default
                                         {"g", 9},
                                         {"h", 4294967295u},
                                         {"missing", 11}})
    EXPECT_EQ(GetPrivateProfileInt("n", c.key, 11, file_.c_str()), c.expected) << c.key;
}

TEST_F(ProfileTest, FileNamedWithoutAFolderLivesInTheWindowsDirectory) {
  ASSERT_TRUE(WritePrivateProfileString("AppBar", "Left", "10", "appbar.ini"));
  EXPECT_EQ(ReadText(folder_ / "windows" / "appbar.ini"), "[AppBar]\r\nLeft=10\r\n");
  EXPECT_EQ(GetPrivateProfileInt("AppBar", "Left", 0, "appbar.ini"), 10u);
  // No file name at all means WIN.INI.
  ASSERT_TRUE(WritePrivateProfileString("windows", "Beep", "yes", nullptr));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "windows" / "win.ini"));
}

TEST_F(ProfileTest, RefusedWritesAnswerFalseAndLeaveTheFileAlone) {
  ASSERT_TRUE(Write("AppBar", "Left", "1"));
  const std::string text = ReadText(file_);

  const std::string inMissingFolder = (folder_ / "missing" / "appbar.ini").string();
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileString("AppBar", "Left", "1", inMissingFolder.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // The failed write does not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));

  std::filesystem::create_directory(folder_ / "folder.ini");
  // A folder standing where the file should be answers ERROR_ACCESS_DENIED.
  EXPECT_FALSE(WritePrivateProfileString("AppBar", "Left", "1", (folder_ / "folder.ini").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Each would read back as something else: a new line, a shorter section or key, a section or a comment.
  for (const Case& c : std::vector<Case>{{"Sec]tion", "Key", "v"},
                                         {"Sec\ntion", "Key", "v"},
                                         {"AppBar", "K=ey", "v"},
                                         {"AppBar", " [Key", "v"},
                                         {"AppBar", ";Key", "v"},
                                         {"AppBar", "Key\r", "v"},
                                         {"AppBar", "Key", "two\nlines"},
                                         {nullptr, "Key", "v"}}) {
    SetLastError(0);
    EXPECT_FALSE(Write(c.section, c.key, c.value)) << (c.section ? c.section : "(null)") << " " << c.key;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // All three null only flushes, which always answers FALSE.
  EXPECT_FALSE(Write(nullptr, nullptr, nullptr));

  sim::FailNextFileWrite();
  // The armed failure hits this write; the old text survives and, as checked below, no temporary
  // file is left beside it.
  EXPECT_FALSE(Write("AppBar", "Left", "a much longer value than before"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
  EXPECT_EQ(ReadText(file_), text);
  std::vector<std::string> entries = folder_.Entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"appbar.ini", "folder.ini"})) << "no temporary file is left";
}

TEST_F(ProfileTest, FilesWithAByteOrderMarkAreReadAndWrittenBackInTheirEncoding) {
  const std::u16string before = u"[AppBar]\r\nLeft=10\r\nName=Gr\u00fc\u00dfe\r\n";
  const std::u16string after = u"[AppBar]\r\nLeft=10\r\nName=Gr\u00fc\u00dfe\r\nTop=5\r\n";
  const std::string utf8Before =
      "[AppBar]\r\nLeft=10\r\nName=Gr\xC3\xBC\xC3\x9F"
      "e\r\n";
  const struct {
    const char* name;
    std::string before, after;
  } cases[] = {
      {"UTF-16, little-endian", Utf16File(before), Utf16File(after)},
      {"UTF-16, big-endian", Utf16File(before, true), Utf16File(after, true)},
      {"UTF-8", "\xEF\xBB\xBF" + utf8Before, "\xEF\xBB\xBF" + utf8Before + "Top=5\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(file_, c.before);
    // Whatever the file's encoding, values come back as UTF-8 bytes, and a write keeps the file's
    // encoding and byte order mark.
    EXPECT_EQ(Read("appbar", "left"), "10");
    EXPECT_EQ(Read("AppBar", "Name"),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
    ASSERT_TRUE(Write("AppBar", "Top", "5"));
    EXPECT_EQ(ReadText(file_), c.after);
  }

  // Text these functions cannot tell the characters of reads as empty and is never written over.
  for (const std::string& unreadable : {Utf16File(before) + "x", std::string("\xFF\xFE\0\0[\0\0\0", 8)}) {
    // The first text has one byte beyond its UTF-16 characters; both texts read as the default,
    // and a write fails with ERROR_INVALID_DATA and leaves the bytes as they were.
    WriteText(file_, unreadable);
    EXPECT_EQ(Read("AppBar", "Left"), "default");
    SetLastError(0);
    EXPECT_FALSE(Write("AppBar", "Left", "1"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_EQ(ReadText(file_), unreadable);
  }
}

TEST_F(ProfileTest, UnwritableFileOrFolderAnswersAccessDenied) {
  ASSERT_TRUE(Write("AppBar", "Left", "1"));
  std::filesystem::permissions(file_, std::filesystem::perms::owner_read);
  // The folder keeps owner_exec so the file inside can still be reached and read, and without
  // write permission no new file can be made in it.
  std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (!PermissionsAreEnforced()) GTEST_SKIP() << "permission bits do not stop this user";

  EXPECT_FALSE(Write("AppBar", "Left", "2"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(WritePrivateProfileString("AppBar", "Left", "2", (folder_ / "new.ini").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Reading still works and shows the value the refused write left in place.
  EXPECT_EQ(Read("AppBar", "Left"), "1");
}

}  // namespace

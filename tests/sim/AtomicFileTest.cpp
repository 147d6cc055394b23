// Replacing a file whole: what the stores' tests do not show on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/sim/AtomicFile.h"

namespace {

TEST(AtomicFileTest, ReplacementKeepsPermissionsAndSymbolicLinks) {
  ScratchFolder folder;
  const std::filesystem::path file = folder / "settings.ini";
  WriteText(file, "old");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  std::filesystem::create_symlink("settings.ini", folder / "link.ini");

  ASSERT_TRUE(sim::ReplaceFileAtomically(folder / "link.ini", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ini"));
  EXPECT_EQ(ReadText(file), "new");
  EXPECT_EQ(
      std::filesystem::status(file).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);

  sim::FailNextFileWrite();
  sim::FileResult failed = sim::ReplaceFileAtomically(file, "newer and longer");
  EXPECT_EQ(failed.error, static_cast<DWORD>(ERROR_WRITE_FAULT));
  EXPECT_EQ(ReadText(file), "new");
  EXPECT_EQ(folder.Entries().size(), 2u) << "the temporary file is gone";
}

TEST(AtomicFileTest, ReadingAndWritingReportWindowsCodes) {
  ScratchFolder folder;
  std::string text;
  EXPECT_EQ(sim::ReadWholeFile(folder / "missing.ini", text).error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(sim::ReadWholeFile(folder / "no" / "missing.ini", text).error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(sim::ReadWholeFile(folder.path(), text).error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(sim::ReplaceFileAtomically(folder / "no" / "file.ini", "x").error,
            static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(sim::ReplaceFileAtomically(folder.path(), "x").error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace

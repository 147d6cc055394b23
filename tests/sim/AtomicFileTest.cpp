// Replacing a file whole: what the stores' tests do not show on their own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/sim/kernel32/AtomicFile.h"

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

// A process id that no process has any more.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(AtomicFileTest, WriteRemovesWhatKilledWritesOfTheSameFileLeft) {
  ScratchFolder folder;
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(::getppid());
  const std::vector<std::string> kept = {
      ".registry.reg." + running + ".1.tmp",  // its writer may still finish
      ".registry.reg.1.1.tmp",                // init: alive, whoever may signal it
      ".registry.reg." + ended + ".tmp",      // not a name these writes make
      ".registry.reg." + ended + ".x.tmp",
      "registry.reg." + ended + ".1.tmp",
      ".settings.ini." + ended + ".1.tmp",  // another file's
  };
  for (const std::string& name : kept) WriteText(folder / name, "kept");
  WriteText(folder / (".registry.reg." + ended + ".1.tmp"), "half a registry");
  WriteText(folder / (".registry.reg." + ended + ".27.tmp"), "half a registry");

  ASSERT_TRUE(sim::ReplaceFileAtomically(folder / "registry.reg", "whole"));
  std::vector<std::string> expected = kept;
  expected.push_back("registry.reg");
  std::vector<std::string> entries = folder.Entries();
  std::sort(expected.begin(), expected.end());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, expected);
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

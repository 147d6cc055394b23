// What both settings files (the registry's and INI files) meet on a real
// machine: links to devices and pipes, read-only files, and other programs
// changing the same file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "RegistrySupport.h"
#include "ScratchFolder.h"
#include "platform/Win32.h"
#include "platform/sim/drivers/ProfileDriver.h"
#include "platform/sim/drivers/RegistryDriver.h"

namespace {

constexpr const char* kKey = "Software\\AppBar";

// One of the two stores, reached through its Win32 functions.
struct Store {
  const char* name;
  // Writes the value; answers the error code, ERROR_SUCCESS when written.
  std::function<DWORD(const std::filesystem::path& file, const std::string& name, DWORD value)> write;
  // Reads it back from the file as a program starting now would.
  std::function<std::optional<DWORD>(const std::filesystem::path& file, const std::string& name)> read;
};

void PrintTo(const Store& store, std::ostream* out) { *out << store.name; }

const Store kRegistry{
    "Registry",
    [](const std::filesystem::path& file, const std::string& name, DWORD value) -> DWORD {
      // Loaded once, as a program does: the writes after it start from what it read then.
      if (sim::RegistryFilePath() != file) sim::UseRegistryFile(file);
      KeyHandle key;
      if (LSTATUS status =
              RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(), nullptr);
          status != ERROR_SUCCESS)
        return static_cast<DWORD>(status);
      return static_cast<DWORD>(SetDword(key.get(), name.c_str(), value));
    },
    [](const std::filesystem::path& file, const std::string& name) -> std::optional<DWORD> {
      if (!sim::UseRegistryFile(file)) return std::nullopt;
      KeyHandle key;
      StoredValue stored;
      if (OpenKey(HKEY_CURRENT_USER, kKey, key, KEY_READ) != ERROR_SUCCESS ||
          QueryValue(key.get(), name.c_str(), stored) != ERROR_SUCCESS || stored.data.size() != 4)
        return std::nullopt;
      return DWORD(stored.data[0]) | DWORD(stored.data[1]) << 8 | DWORD(stored.data[2]) << 16 |
             DWORD(stored.data[3]) << 24;
    },
};

const Store kIniFile{
    "IniFile",
    [](const std::filesystem::path& file, const std::string& name, DWORD value) -> DWORD {
      return WritePrivateProfileString("AppBar", name.c_str(), std::to_string(value).c_str(), file.c_str())
                 ? ERROR_SUCCESS
                 : GetLastError();
    },
    [](const std::filesystem::path& file, const std::string& name) -> std::optional<DWORD> {
      char text[32];
      GetPrivateProfileString("AppBar", name.c_str(), "", text, sizeof text, file.c_str());
      if (*text == '\0') return std::nullopt;
      return static_cast<DWORD>(std::stoul(text));
    },
};

class SettingsFileTest : public ::testing::TestWithParam<Store> {
 protected:
  void SetUp() override { sim::UseRegistryFile({}); }
  void TearDown() override { sim::UseRegistryFile({}); }

  ScratchFolder folder_;
};

TEST_P(SettingsFileTest, OnlyARegularFileThatIsNotReadOnlyIsWritten) {
  const Store& store = GetParam();
  const std::filesystem::path file = folder_ / "settings";
  struct Case {
    const char* name;
    std::function<bool(const std::filesystem::path& target)> make;  // false: cannot be made here
  };
  const std::vector<Case> refused = {
      {"a pipe", [](const std::filesystem::path& target) { return ::mkfifo(target.c_str(), 0666) == 0; }},
      // The null device's numbers: what a link to /dev/null would break.
      {"a device",
       [](const std::filesystem::path& target) { return ::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
      {"a read-only file",
       [&](const std::filesystem::path& target) {
         EXPECT_EQ(store.write(target, "Left", 1), static_cast<DWORD>(ERROR_SUCCESS));
         std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
         return true;
       }},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path target = folder_ / (std::string(c.name) + " target");
    if (!c.make(target)) {
      // Only root makes devices; CI and many containers run as root.
      if (errno != EPERM) ADD_FAILURE() << "cannot make " << c.name << " here: " << std::strerror(errno);
      continue;
    }
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    const std::string contents = S_ISREG(before.st_mode) ? ReadText(target) : "";
    for (const std::filesystem::path& through : {target, file}) {
      std::filesystem::remove(file);
      std::filesystem::create_symlink(target.filename(), file);
      EXPECT_EQ(store.write(through, "Left", 2), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << through;
      struct stat after {};
      ASSERT_EQ(::stat(target.c_str(), &after), 0);
      EXPECT_EQ(after.st_mode, before.st_mode) << "still what it was";
      EXPECT_EQ(after.st_ino, before.st_ino);
      if (S_ISREG(before.st_mode)) {
        EXPECT_EQ(ReadText(target), contents);
      }
      EXPECT_TRUE(std::filesystem::is_symlink(file));
    }
    sim::UseRegistryFile({});
  }

  // Through a chain of links, the regular file at its end is replaced and the links stay.
  std::filesystem::remove(file);
  std::filesystem::create_directory(folder_ / "elsewhere");
  std::filesystem::create_symlink("elsewhere/middle", file);
  std::filesystem::create_symlink("../real", folder_ / "elsewhere" / "middle");
  EXPECT_EQ(store.write(file, "Left", 3), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "elsewhere" / "middle"));
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder_ / "real")));
  EXPECT_EQ(store.read(file, "Left"), 3u);
}

// Runs `work` in a child process alongside the caller; answers whether it succeeded.
class Child {
 public:
  explicit Child(const std::function<bool()>& work) : pid_(::fork()) {
    if (pid_ == 0) ::_exit(work() ? 0 : 1);
  }
  bool Succeeded() {
    int status = 0;
    return pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_;
};

TEST_P(SettingsFileTest, TwoProgramsWritingOneFileKeepEachOthersValues) {
  const Store& store = GetParam();
  const std::filesystem::path file = folder_ / "settings";
  // Both start from the same file, as two programs started one after the other would.
  ASSERT_EQ(store.write(file, "Start", 1), static_cast<DWORD>(ERROR_SUCCESS));
  constexpr DWORD kValues = 60;
  const auto writeAll = [&](const std::string& prefix) {
    for (DWORD i = 0; i < kValues; ++i)
      if (store.write(file, prefix + std::to_string(i), i) != ERROR_SUCCESS) return false;
    return true;
  };
  Child other([&] { return writeAll("Other "); });
  const bool wrote = writeAll("Own ");
  ASSERT_TRUE(other.Succeeded());
  ASSERT_TRUE(wrote);

  for (DWORD i = 0; i < kValues; ++i) {
    EXPECT_EQ(store.read(file, "Own " + std::to_string(i)), i);
    EXPECT_EQ(store.read(file, "Other " + std::to_string(i)), i);
  }
  EXPECT_EQ(store.read(file, "Start"), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothStores, SettingsFileTest, ::testing::Values(kRegistry, kIniFile),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

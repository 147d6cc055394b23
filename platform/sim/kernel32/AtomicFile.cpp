#include "platform/sim/kernel32/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace sim {

namespace {

// A pending injected failure belongs to the simulated disk, not to one store.
DWORD injectedFailure = ERROR_SUCCESS;
unsigned long temporaryFileCounter = 0;
// Longer chains of symbolic links are refused, as the host refuses them.
constexpr int kMostLinks = 40;

FileResult FromErrno(int error, DWORD fallback) {
  DWORD code = fallback;
  switch (error) {
    case ENOENT:
    case ENOTDIR: code = ERROR_PATH_NOT_FOUND; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: code = ERROR_ACCESS_DENIED; break;
    case ENOSPC:
    case EDQUOT: code = ERROR_DISK_FULL; break;
    case ENAMETOOLONG: code = ERROR_INVALID_NAME; break;
    case ENOMEM: code = ERROR_NOT_ENOUGH_MEMORY; break;
    default: break;
  }
  return {code, std::strerror(error)};
}

FileResult NotARegularFile() { return {ERROR_ACCESS_DENIED, "not a regular file"}; }

// Closes the descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closing can report a deferred write error, so callers that wrote check it.
  int Close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

FileResult WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno, ERROR_WRITE_FAULT);
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Writing through symbolic links must replace the file they lead to, not a link.
FileResult ResolveLinks(const std::filesystem::path& file, std::filesystem::path& target) {
  target = file;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error)) return {};
    std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) return FromErrno(error.value(), ERROR_ACCESS_DENIED);
    target = next.is_absolute() ? next : FolderOf(target) / next;
  }
  return FromErrno(ELOOP, ERROR_ACCESS_DENIED);
}

// Holds the folder's lock while it lives. Writers of a file lock its folder,
// not the file, because every write replaces the file and the first one makes it.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_.get() < 0) {
      result_ = FromErrno(errno, ERROR_ACCESS_DENIED);
      return;
    }
    while (::flock(fd_.get(), LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      result_ = FromErrno(errno, ERROR_ACCESS_DENIED);
      return;
    }
  }
  const FileResult& Result() const { return result_; }

 private:
  FileDescriptor fd_;
  FileResult result_;
};

// The temporary file a write makes beside `file`: ".NAME.PID.N.tmp", so a
// later write can tell whose it was.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file, unsigned long number) {
  return FolderOf(file) /
         ("." + file.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(number) + ".tmp");
}

// The writer's process id when `name` is one of our temporary files for a
// file named `fileName`, else 0.
pid_t WriterOfTemporary(std::string_view name, std::string_view fileName) {
  auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::string prefix = "." + std::string(fileName) + ".";
  if (!name.starts_with(prefix) || !name.ends_with(".tmp")) return 0;
  name = name.substr(prefix.size(), name.size() - prefix.size() - 4);
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || !digits(name.substr(0, dot)) || !digits(name.substr(dot + 1))) return 0;
  const long long pid = std::stoll(std::string(name.substr(0, dot)));
  return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

// A write killed half way leaves its temporary file behind. Removes those of
// writers that no longer run; a live writer's (another process's, or this
// one's) may still become the file.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::string fileName = file.filename().string();
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(FolderOf(file), error);
       it != std::filesystem::directory_iterator(); it.increment(error)) {
    const pid_t writer = WriterOfTemporary(it->path().filename().string(), fileName);
    if (writer == 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

}  // namespace

FileResult ReadWholeFile(const std::filesystem::path& file, std::string& contents) {
  contents.clear();
  // Without blocking, so a pipe in the file's place is refused rather than waited on.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    int error = errno;
    FileResult result = FromErrno(error, ERROR_ACCESS_DENIED);
    std::error_code ignored;
    if (error == ENOENT && std::filesystem::is_directory(FolderOf(file), ignored)) result.error = ERROR_FILE_NOT_FOUND;
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return FromErrno(errno, ERROR_ACCESS_DENIED);
  if (S_ISDIR(info.st_mode)) return FromErrno(EISDIR, ERROR_ACCESS_DENIED);
  if (!S_ISREG(info.st_mode)) return NotARegularFile();
  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      contents.clear();
      return FromErrno(errno, ERROR_ACCESS_DENIED);
    }
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  return {};
}

namespace {

// Replaces `file`, which is no symbolic link, with the folder's lock held.
FileResult ReplaceResolved(const std::filesystem::path& file, std::string_view contents) {
  const std::filesystem::path folder = FolderOf(file);

  struct stat existing {};
  const bool exists = ::stat(file.c_str(), &existing) == 0;
  if (exists) {
    if (S_ISDIR(existing.st_mode)) return FromErrno(EISDIR, ERROR_ACCESS_DENIED);
    // The rename would put a regular file in place of a device or pipe.
    if (!S_ISREG(existing.st_mode)) return NotARegularFile();
    // The rename would replace a read-only file regardless, for root even the
    // permission check would; Windows refuses to write one for every user.
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return {ERROR_ACCESS_DENIED, "the file is read-only"};
    if (::access(file.c_str(), W_OK) != 0) return FromErrno(errno, ERROR_ACCESS_DENIED);
  }

  RemoveStaleTemporaries(file);
  std::filesystem::path temporary;
  int created = -1;
  while (created < 0) {
    temporary = TemporaryFileFor(file, ++temporaryFileCounter);
    created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0 && errno != EEXIST) return FromErrno(errno, ERROR_WRITE_FAULT);
  }
  FileDescriptor fd(created);
  if (exists) ::fchmod(fd.get(), existing.st_mode & 07777);

  const DWORD injected = std::exchange(injectedFailure, ERROR_SUCCESS);
  FileResult result = WriteAll(fd.get(), injected ? contents.substr(0, contents.size() / 2) : contents);
  if (result && injected) result = {injected, "injected write failure"};
  if (result && ::fsync(fd.get()) != 0) result = FromErrno(errno, ERROR_WRITE_FAULT);
  if (fd.Close() != 0 && result) result = FromErrno(errno, ERROR_WRITE_FAULT);
  if (result && ::rename(temporary.c_str(), file.c_str()) != 0) result = FromErrno(errno, ERROR_WRITE_FAULT);
  if (!result) {
    ::unlink(temporary.c_str());
    return result;
  }
  // The rename is only durable once the folder's entry is on disk too.
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
  return {};
}

}  // namespace

FileResult ReplaceFileAtomically(const std::filesystem::path& requested, std::string_view contents) {
  std::filesystem::path file;
  if (FileResult resolved = ResolveLinks(requested, file); !resolved) return resolved;
  const FolderLock lock(FolderOf(file));
  if (!lock.Result()) return lock.Result();
  return ReplaceResolved(file, contents);
}

FileResult UpdateFileAtomically(const std::filesystem::path& requested,
                                const std::function<FileResult(std::string& contents)>& change) {
  std::filesystem::path file;
  if (FileResult resolved = ResolveLinks(requested, file); !resolved) return resolved;
  const FolderLock lock(FolderOf(file));
  if (!lock.Result()) return lock.Result();

  std::string contents;
  FileResult read = ReadWholeFile(file, contents);
  const bool exists = read.error != ERROR_FILE_NOT_FOUND;
  if (exists && !read) return read;
  const std::string before = contents;
  if (FileResult changed = change(contents); !changed) return changed;
  if (exists && contents == before) return {};
  return ReplaceResolved(file, contents);
}

void FailNextFileWrite(bool fail, DWORD error) { injectedFailure = fail ? error : ERROR_SUCCESS; }

}  // namespace sim

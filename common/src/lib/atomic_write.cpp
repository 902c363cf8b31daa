#include "atomic_write.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "os_error.hpp"

namespace common {

namespace fs = std::filesystem;

namespace {

// As many links as the kernel follows in one path before it gives up.
constexpr int kMaxLinkHops = 40;
// A fresh name each time; a name taken this often in a row means something else is wrong.
constexpr int kMaxNameTries = 100;

fs::path folder_of(const fs::path& target) {
  return folder_or_dot(target.parent_path());
}

Result<void> write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return os_error(errno);
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// The temporary file while it is written: open, locked for as long as it is (so that
// `remove_save_leftovers` keeps off it), and removed again unless it was renamed over the target.
class Temporary {
 public:
  Temporary() = default;
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (!path_.empty()) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }

  // An unnamed file in `folder`; false with errno set when the file system has none.
  bool open_unnamed(const fs::path& folder) {
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    return fd_ >= 0 && lock();
  }

  Result<void> open_named(const fs::path& folder, const TemporaryNaming& naming) {
    for (int tries = 0; tries < kMaxNameTries; ++tries) {
      const fs::path path = folder / naming.next_name();
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) return os_error(errno);
      if (fd_ < 0) continue;
      path_ = path;
      if (!lock()) return os_error(errno);
      // Another save may have taken the file for a leftover before the lock was held.
      if (still_named()) return {};
      ::close(fd_);
      fd_ = -1;
      path_.clear();
    }
    return os_error(EEXIST);
  }

  Result<void> write(std::string_view text, const struct stat* keep_mode) {
    if (keep_mode && ::fchmod(fd_, keep_mode->st_mode & 07777) != 0) return os_error(errno);
    if (auto written = write_all(fd_, text); !written) return written;
    if (::fsync(fd_) != 0) return os_error(errno);
    return {};
  }

  // Gives an unnamed file a fresh name in `folder`; false with errno set when it cannot be.
  bool link(const fs::path& folder, const TemporaryNaming& naming) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int tries = 0; tries < kMaxNameTries; ++tries) {
      const fs::path path = folder / naming.next_name();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        path_ = path;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  // The lock and the descriptor are given up only after the rename, so that no other save takes
  // the file for a leftover in between.
  Result<void> rename_over(const fs::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return os_error(errno);
    path_.clear();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return os_error(errno);
    return {};
  }

 private:
  bool lock() { return ::flock(fd_, LOCK_EX) == 0; }

  bool still_named() const { return still_names(fd_, path_); }

  int fd_ = -1;
  fs::path path_;  // empty while unnamed or once renamed
};

bool has_no_unnamed_files(int code) {
  return code == EOPNOTSUPP || code == EISDIR || code == EINVAL;
}

Result<void> write_through_named(const fs::path& folder, const fs::path& target,
                                 std::string_view text, const struct stat* keep_mode,
                                 const TemporaryNaming& naming) {
  Temporary temporary;
  if (auto opened = temporary.open_named(folder, naming); !opened) return opened;
  if (auto written = temporary.write(text, keep_mode); !written) return written;
  return temporary.rename_over(target);
}

}  // namespace

Result<fs::path> resolve_write_target(const fs::path& path) {
  fs::path target = path;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
      if (errno == ENOENT) return target;  // created by the write, where its folder exists
      return os_error(errno);
    }
    if (!S_ISLNK(info.st_mode)) {
      if (S_ISDIR(info.st_mode)) return os_error(EISDIR);
      // A file kept read-only (as version control leaves it) is not replaced behind its back.
      if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return os_error(errno);
      return target;
    }
    if (hops == kMaxLinkHops) return os_error(ELOOP);
    std::string link(PATH_MAX, '\0');
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return os_error(errno);
    link.resize(static_cast<std::size_t>(length));
    target = fs::path(link).is_absolute() ? fs::path(link) : target.parent_path() / link;
  }
}

Result<void> write_file_atomically(const fs::path& path, std::string_view text,
                                   const TemporaryNaming& naming) {
  auto target = resolve_write_target(path);
  if (!target) return target.error();
  const fs::path folder = folder_of(*target);
  struct stat existing {};
  const struct stat* keep_mode = ::stat(target->c_str(), &existing) == 0 ? &existing : nullptr;

  if (naming.unnamed_first) {
    Temporary temporary;
    if (temporary.open_unnamed(folder)) {
      if (auto written = temporary.write(text, keep_mode); !written) return written;
      // Without /proc an unnamed file cannot be named: then a named one is written instead.
      if (temporary.link(folder, naming)) return temporary.rename_over(*target);
      if (errno != ENOENT) return os_error(errno);
    } else if (!has_no_unnamed_files(errno)) {
      return os_error(errno);
    }
  }
  return write_through_named(folder, *target, text, keep_mode, naming);
}

}  // namespace common

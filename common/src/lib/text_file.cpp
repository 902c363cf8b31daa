#include "text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "utf8.hpp"

namespace common {

namespace {

Error os_error(int code) {
  return fail(std::strerror(code));
}

std::string temp_name_for(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  return "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter++);
}

Result<void> write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return os_error(errno);
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  return valid_utf8_prefix(text) == text.size();
}

Result<std::string> read_text_file(const std::filesystem::path& path) {
  // Non-blocking open so that a pipe or device among a folder's entries cannot hang the caller;
  // only regular files (and folders, which fail below with the system's text) are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return os_error(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int code = errno;
    ::close(fd);
    return os_error(code);
  }
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      ::close(fd);
      return os_error(code);
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!is_valid_utf8(text)) return fail("file content is not valid UTF-8 text");
  return text;
}

Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::path target = path;
  // Replace what a link points at, not the link itself.
  std::error_code ec;
  if (std::filesystem::is_symlink(target, ec)) {
    auto resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const std::filesystem::path temp = target.parent_path() / temp_name_for(target);

  mode_t mode = 0666;
  struct stat existing {};
  const bool had_target = ::stat(target.c_str(), &existing) == 0;
  if (had_target && S_ISDIR(existing.st_mode)) return os_error(EISDIR);

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return os_error(errno);
  auto cleanup = [&](int code) {
    ::close(fd);
    ::unlink(temp.c_str());
    return os_error(code);
  };
  if (had_target && ::fchmod(fd, existing.st_mode & 07777) != 0) return cleanup(errno);
  if (auto written = write_all(fd, text); !written) {
    ::close(fd);
    ::unlink(temp.c_str());
    return written.error();
  }
  if (::fsync(fd) != 0) return cleanup(errno);
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    return os_error(code);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    return os_error(code);
  }
  return {};
}

}  // namespace common

#include "text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "os_error.hpp"
#include "utf8.hpp"

namespace common {

namespace {

// What `fd` holds from where it stands; `expected` bytes are taken at once, so that a file larger
// than the memory there is to take fails before it is read.
Result<std::string> read_all(int fd, std::size_t expected) {
  try {
    std::string text;
    text.reserve(expected);
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        return os_error(errno);
      }
      if (got == 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  } catch (const std::bad_alloc&) {
    return os_error(ENOMEM);
  }
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  return valid_utf8_prefix(text) == text.size();
}

Result<std::optional<std::string>> read_text_file_if_present(const std::filesystem::path& path) {
  // Non-blocking open so that a pipe or device among a folder's entries cannot hang the caller;
  // only regular files (and folders, which fail below with the system's text) are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && errno == ENOENT) return std::optional<std::string>{};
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
  auto text = read_all(fd, S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
  ::close(fd);
  if (!text) return text.error();
  if (!is_valid_utf8(*text)) return fail("file content is not valid UTF-8 text");
  return std::optional<std::string>{std::move(*text)};
}

Result<std::string> read_text_file(const std::filesystem::path& path) {
  auto text = read_text_file_if_present(path);
  if (!text) return text.error();
  if (!*text) return os_error(ENOENT);
  return std::move(**text);
}

}  // namespace common

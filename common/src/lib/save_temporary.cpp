/*
 * Makes and recognizes the names of the temporary files that replacing writes use, and clears a
 * folder of the ones left behind. random_temporary_name draws from a per-thread generator that is
 * seeded again whenever the process id changes. is_save_temporary accepts that fixed-length form
 * or the dotted older form. remove_save_leftovers opens each match and unlinks it only when it can
 * take the exclusive lock at once and still_names confirms, by device and inode, that the path
 * still names the opened regular file.
 */
#include "save_temporary.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>

#include "os_error.hpp"

namespace common {

namespace {

constexpr std::string_view kPrefix = ".velmora-save-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kHexDigits = 16;

// Empty text is refused, so a name with nothing between its separators never matches.
bool all_of(std::string_view text, bool (*pred)(char)) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!pred(c)) return false;
  }
  return true;
}

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// ".NAME.tmp-PID-N", as earlier versions named theirs.
bool is_legacy_temporary(std::string_view name) {
  const std::size_t tmp = name.rfind(".tmp-");
  // For ".a.tmp-12-3", rfind finds ".tmp-" at 2, and "12-3" splits into two digit runs. For
  // ".tmp-1-2", tmp is 0 and the name is refused, so NAME is never empty.
  if (name.size() < 2 || name[0] != '.' || tmp == std::string_view::npos || tmp < 2) return false;
  const std::string_view numbers = name.substr(tmp + 5);
  const std::size_t dash = numbers.find('-');
  return dash != std::string_view::npos && all_of(numbers.substr(0, dash), is_digit) &&
         all_of(numbers.substr(dash + 1), is_digit);
}

}  // namespace

std::string random_temporary_name() {
  // Seeded from the system's entropy in each process, so processes started with the same id (as
  // in a container) or forked from one another still draw different names.
  thread_local std::mt19937_64 random;
  // No real process has id 0, so the first call in each thread always seeds.
  thread_local pid_t seeded_for = 0;
  if (seeded_for != ::getpid()) {
    seeded_for = ::getpid();
    std::random_device entropy;
    random.seed((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
  }
  char digits[kHexDigits + 1];
  // "%016llx" zero-pads to exactly 16 lower-case hex digits, which is what the length and is_hex
  // checks in is_save_temporary expect.
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
  return std::string(kPrefix) + digits + std::string(kSuffix);
}

bool is_save_temporary(std::string_view name) {
  if (name.size() == kPrefix.size() + kHexDigits + kSuffix.size() && name.starts_with(kPrefix) &&
      name.ends_with(kSuffix)) {
    return all_of(name.substr(kPrefix.size(), kHexDigits), is_hex);
  }
  return is_legacy_temporary(name);
}

bool still_names(int fd, const std::filesystem::path& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void remove_save_leftovers(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_or_dot(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    if (!is_save_temporary(path.filename().native())) continue;
    // O_NOFOLLOW makes a symbolic link fail to open, so it is skipped. O_NONBLOCK keeps a fifo
    // from blocking. LOCK_NB below makes a file that a live write holds fail at once, so it is
    // kept.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    // Still the file that was locked: a live write may have renamed it away meanwhile.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        still_names(fd, path)) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
}

}  // namespace common

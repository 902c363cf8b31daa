/*
 * Takes an exclusive flock on a folder's descriptor by polling without blocking. It sleeps 1, 2, 4
 * and so on up to 20 ms between tries, until 10 seconds pass. Closing the descriptor in the
 * destructor lets go of the lock.
 */
#include "folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "os_error.hpp"

namespace common {

namespace {

// How long another holder may keep the lock before a save gives up.
constexpr std::chrono::seconds kPatience(10);

}  // namespace

Result<FolderLock> FolderLock::acquire(const std::filesystem::path& folder) {
  FolderLock lock(::open(folder_or_dot(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder that cannot be opened yields a lock holding -1 rather than an error, and its
  // destructor closes nothing.
  if (lock.fd_ < 0) return lock;
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  auto pause = std::chrono::milliseconds(1);
  while (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // EINTR retries at once; only EWOULDBLOCK, another holder, leads to waiting.
    if (errno != EWOULDBLOCK) return os_error(errno);
    if (std::chrono::steady_clock::now() >= give_up) {
      return fail("another program kept this folder's id counter locked for too long");
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  return lock;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace common

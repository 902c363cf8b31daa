#pragma once
// An advisory lock (flock) on a folder, which one process holds at a time: the id counter is
// loaded, raised and saved under it, so that two editors saving into one folder at the same
// instant never hand out the same id.

#include <chrono>
#include <filesystem>

#include "result.hpp"

namespace common {

class FolderLock {
 public:
  // Waits at most 10 s for another holder to let go. A folder that cannot be opened is not
  // locked (whatever then reads it reports why it cannot be used).
  static Result<FolderLock> acquire(const std::filesystem::path& folder);

  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace common

#pragma once
// Failures of system calls, and the folder paths they take.

#include <cstring>
#include <filesystem>

#include "result.hpp"

namespace common {

// The error that `code` (an errno value) names, in the system's own words.
inline Error os_error(int code) {
  return fail(std::strerror(code));
}

// The folder as the system calls take it: "." for the empty folder of a bare file name.
inline std::filesystem::path folder_or_dot(const std::filesystem::path& folder) {
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace common

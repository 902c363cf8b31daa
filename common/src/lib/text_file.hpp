#pragma once
// Whole-file reads and writes. Errors carry the operating system's text.

#include <filesystem>
#include <string>
#include <string_view>

#include "result.hpp"

namespace common {

// The whole file as text; fails for a folder, a pipe or device, an unreadable file, or content
// that is not UTF-8.
Result<std::string> read_text_file(const std::filesystem::path& path);

// Writes `text` to a new file beside `path` and renames it over `path`, so that the target holds
// either its old content or the new one, never a part. Nothing is left behind on failure.
Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view text);

bool is_valid_utf8(std::string_view text);

}  // namespace common

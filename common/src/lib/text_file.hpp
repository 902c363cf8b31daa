#pragma once
// Whole-file reads. Errors carry the operating system's text.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"

namespace common {

// The whole file as text; fails for a folder, a pipe or device, an unreadable file, content
// that is not UTF-8, or a file larger than the memory this process may take.
Result<std::string> read_text_file(const std::filesystem::path& path);

// The same, but none when there is no file at `path` (also when it is a link to nothing).
Result<std::optional<std::string>> read_text_file_if_present(const std::filesystem::path& path);

bool is_valid_utf8(std::string_view text);

}  // namespace common

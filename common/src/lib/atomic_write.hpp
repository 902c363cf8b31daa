#pragma once
// Replacing a file whole, so that it holds either its old content or the new one, never a part.

#include <filesystem>
#include <string_view>

#include "result.hpp"
#include "save_temporary.hpp"

namespace common {

// The file a write to `path` replaces: `path` itself, or where its chain of symbolic links ends
// (which need not exist yet). Fails with the system's text for a link loop, a folder, or a file
// this process may not write; nothing is touched.
Result<std::filesystem::path> resolve_write_target(const std::filesystem::path& path);

// Writes `text` to a temporary file in the target's folder and renames it over the target (see
// `resolve_write_target`), keeping an existing file's permissions. A failed write leaves the old
// file and nothing else.
Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view text,
                                   const TemporaryNaming& naming = {});

}  // namespace common

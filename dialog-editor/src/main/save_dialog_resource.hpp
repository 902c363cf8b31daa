#pragma once

#include <filesystem>

#include "dialog_resource.hpp"
#include "result.hpp"

namespace editor {

// Refuses a target that is the folder's `_meta.toml`, before anything is touched. A resource
// whose id is -1 first takes the next id of the target folder's `_meta.toml` and
// keeps it, also when the write then fails. The file is replaced whole: a failed write leaves the
// old content in place.
common::Result<void> save_dialog_resource(const std::filesystem::path& target,
                                          common::DialogResource& resource);

}  // namespace editor

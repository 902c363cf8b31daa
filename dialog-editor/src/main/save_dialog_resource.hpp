#pragma once

#include <filesystem>

#include "dialog_resource.hpp"
#include "result.hpp"

namespace editor {

// Refuses a target that is the folder's `_meta.toml`, a link loop, a folder or a file this
// process may not write, before anything is touched. A resource whose id is -1 first takes the
// next id of the target folder's `_meta.toml`, under the folder's lock, and keeps it, also when
// the write then fails. The file is replaced whole (through links, the file they end at): a
// failed write leaves the old content and nothing else, and a successful one clears away what
// earlier saves into the folder left behind when they were cut off.
common::Result<void> save_dialog_resource(const std::filesystem::path& target,
                                          common::DialogResource& resource);

}  // namespace editor

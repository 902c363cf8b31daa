#pragma once

#include <filesystem>

#include "dialog_resource.hpp"
#include "result.hpp"

namespace editor {

// The resource in the file, if it is fit to edit: the file reads as UTF-8 text (a folder, pipe
// or device is refused without blocking), it and its tree fit in memory, it parses, and it
// validates without errors. The error's text is the first failure's: the file system's message,
// the TOML report or the validation report.
common::Result<common::DialogResource> read_resource_file(const std::filesystem::path& path);

}  // namespace editor

#pragma once
// The file dialogs of the File menu's commands: all filter on TOML files.

#include <filesystem>
#include <optional>

namespace editor {

std::optional<std::filesystem::path> ask_file_to_open();     // "Open Dialog Resource (.toml)"
std::optional<std::filesystem::path> ask_path_to_save_as();  // "Save Dialog Resource As"
std::optional<std::filesystem::path> ask_path_to_save();     // "Save Dialog Resource"

}  // namespace editor

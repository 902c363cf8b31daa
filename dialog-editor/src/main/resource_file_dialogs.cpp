/*
 * Wraps the platform open and save dialogs with fixed titles and a single TOML filter. Each
 * function returns nullopt when the user cancels.
 */
#include "resource_file_dialogs.hpp"

#include "file_dialogs.hpp"

namespace editor {

namespace {

ui::FileFilter toml_filter() {
  return {"TOML", {"toml"}};
}

}  // namespace

std::optional<std::filesystem::path> ask_file_to_open() {
  return ui::open_file_dialog("Open Dialog Resource (.toml)", toml_filter());
}

std::optional<std::filesystem::path> ask_path_to_save_as() {
  return ui::save_file_dialog("Save Dialog Resource As", toml_filter());
}

// Save's own dialog, asked only when the document has no current path yet.
std::optional<std::filesystem::path> ask_path_to_save() {
  return ui::save_file_dialog("Save Dialog Resource", toml_filter());
}

}  // namespace editor

#pragma once
// Modal open and save dialogs. The desktop host installs the native backend; tests install
// one that answers from a script.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct FileFilter {
  std::string name;                     // e.g. "TOML"
  std::vector<std::string> extensions;  // without the dot, e.g. {"toml"}
};

enum class FileDialogKind { Open, Save };

// Dialogs are opened without an owner window, a starting folder or a default file name.
struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;
  FileFilter filter;
};

// Returns the chosen path, or nothing when the user cancelled.
using FileDialogBackend =
    std::function<std::optional<std::filesystem::path>(const FileDialogRequest&)>;

// Installs `backend` and returns the one it replaces. Without a backend every dialog is
// answered as cancelled.
FileDialogBackend set_file_dialog_backend(FileDialogBackend backend);

std::optional<std::filesystem::path> open_file_dialog(std::string title, FileFilter filter);
std::optional<std::filesystem::path> save_file_dialog(std::string title, FileFilter filter);

}  // namespace ui

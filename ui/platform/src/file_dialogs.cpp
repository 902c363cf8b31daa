#include "file_dialogs.hpp"

#include <mutex>

namespace ui {

namespace {

std::mutex backend_mutex;
FileDialogBackend current_backend;

std::optional<std::filesystem::path> run_dialog(FileDialogRequest request) {
  FileDialogBackend backend;
  {
    // Copied out: the dialog is modal and may run for long, and may itself open another.
    std::lock_guard lock(backend_mutex);
    backend = current_backend;
  }
  if (!backend) return std::nullopt;
  return backend(request);
}

}  // namespace

FileDialogBackend set_file_dialog_backend(FileDialogBackend backend) {
  std::lock_guard lock(backend_mutex);
  std::swap(current_backend, backend);
  return backend;
}

std::optional<std::filesystem::path> open_file_dialog(std::string title, FileFilter filter) {
  return run_dialog({FileDialogKind::Open, std::move(title), std::move(filter)});
}

std::optional<std::filesystem::path> save_file_dialog(std::string title, FileFilter filter) {
  return run_dialog({FileDialogKind::Save, std::move(title), std::move(filter)});
}

}  // namespace ui

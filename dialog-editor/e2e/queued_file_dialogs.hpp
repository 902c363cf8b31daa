#pragma once
// File-dialog answers that a test queues ahead of the menu choice that asks for them.

#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>

#include "file_dialogs.hpp"

namespace editor::e2e {

class QueuedFileDialogs {
 public:
  // Nothing: the dialog is answered as cancelled. Safe from any thread.
  void push(std::optional<std::filesystem::path> answer);

  // A backend that takes the oldest answer; with none queued the dialog is cancelled.
  ui::FileDialogBackend backend();

 private:
  std::mutex mutex_;
  std::deque<std::optional<std::filesystem::path>> answers_;
};

}  // namespace editor::e2e

/*
 * Answers file dialogs from a locked queue that push fills from any thread and the backend drains,
 * oldest first.
 */
#include "queued_file_dialogs.hpp"

#include <iostream>

namespace editor::e2e {

void QueuedFileDialogs::push(std::optional<std::filesystem::path> answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(std::move(answer));
}

ui::FileDialogBackend QueuedFileDialogs::backend() {
  // The title is printed for every request, also those cancelled by an empty queue; the lambda
  // holds this, so the object must outlive the backend.
  return [this](const ui::FileDialogRequest& request) -> std::optional<std::filesystem::path> {
    std::cout << "e2e: dialog " << request.title << '\n' << std::flush;
    std::lock_guard lock(mutex_);
    if (answers_.empty()) return std::nullopt;
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  };
}

}  // namespace editor::e2e

/*
 * On construction, installs a backend that records each request, runs any pending while-open
 * action once, then pops the next queued answer, or reports a cancel when none is left. The
 * destructor puts back the backend it replaced.
 */
#include "scripted_file_dialogs.hpp"

#include <utility>

namespace editor::testing_support {

ScriptedFileDialogs::ScriptedFileDialogs()
    : before_(ui::set_file_dialog_backend(
          [this](const ui::FileDialogRequest& request) { return respond(request); })) {}

ScriptedFileDialogs::~ScriptedFileDialogs() {
  ui::set_file_dialog_backend(std::move(before_));
}

std::optional<std::filesystem::path> ScriptedFileDialogs::respond(
    const ui::FileDialogRequest& request) {
  asked_.push_back(request);
  if (auto action = std::exchange(while_open_, nullptr)) action();
  if (answers_.empty()) return std::nullopt;
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace editor::testing_support

#pragma once
// Stands in for the native file dialogs: answers each dialog with the next scripted answer
// (nothing left: cancelled) and records what was asked.

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "file_dialogs.hpp"

namespace editor::testing_support {

class ScriptedFileDialogs {
 public:
  ScriptedFileDialogs();
  ~ScriptedFileDialogs();
  ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
  ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

  // The next dialog returns `path`, or is cancelled when it is nothing.
  void answer(std::optional<std::filesystem::path> path) { answers_.push_back(std::move(path)); }
  // Runs while the next dialog is open, before it answers.
  void while_open(std::function<void()> action) { while_open_ = std::move(action); }

  const std::vector<ui::FileDialogRequest>& asked() const { return asked_; }

 private:
  std::optional<std::filesystem::path> respond(const ui::FileDialogRequest& request);

  ui::FileDialogBackend before_;
  std::deque<std::optional<std::filesystem::path>> answers_;
  std::function<void()> while_open_;
  std::vector<ui::FileDialogRequest> asked_;
};

}  // namespace editor::testing_support

#pragma once
// `App` mounted on the headless host with a fresh command channel, driven through the real
// menu handler and a scripted stand-in for the file dialogs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "captured_lines.hpp"
#include "headless/headless_host.hpp"
#include "main/editor_window.hpp"
#include "scripted_file_dialogs.hpp"

namespace editor::testing_support {

// A valid resource of one Say node with id 7: what the tests open.
inline constexpr const char* kOneSayResource =
    "id = 7\nentry_node_id = 1\n\n[[nodes]]\nid = 1\nsay = [\"Hello.\"]\nnext = -1\n";

class AppHarness {
 public:
  AppHarness();

  ui::headless::HeadlessHost& host() { return *host_; }
  ScriptedFileDialogs& dialogs() { return dialogs_; }
  const MenuIds& ids() const { return menu_.ids; }

  // A menu choice as the host delivers it, then everything it set off; returns the lines.
  CapturedLines choose(const std::string& item_id);
  CapturedLines new_file() { return choose(ids().new_file); }
  CapturedLines save() { return choose(ids().save); }
  // With the dialog answered by `path` (nothing: cancelled).
  CapturedLines open(std::optional<std::filesystem::path> path);
  CapturedLines save_as(std::optional<std::filesystem::path> path);

  // The error banner's text, if shown.
  std::optional<std::string> banner() const;

 private:
  EditorMenu menu_;
  ScriptedFileDialogs dialogs_;
  std::unique_ptr<ui::headless::HeadlessHost> host_;
};

}  // namespace editor::testing_support

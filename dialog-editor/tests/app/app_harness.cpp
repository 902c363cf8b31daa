/*
 * Drives App headlessly. The constructor opens a fresh command channel before mounting, so the
 * App's loop can take the receiver. Menu choices go through the real handler inside the runtime's
 * guard, and then the host runs until idle. Open and Save As first queue the scripted dialog's
 * answer.
 */
#include "app_harness.hpp"

#include "component.hpp"
#include "main/app.hpp"
#include "main/command_channel.hpp"
#include "main/handle_menu_event.hpp"

namespace editor::testing_support {

namespace {

// Matches the error banner by its exact inline style, so any change to that style makes banner()
// report none.
constexpr const char* kBannerSelector =
    "div[style=\"position: fixed; top: 10px; left: 10px; z-index: 2000; background: #7f1d1d; "
    "color: white; padding: 10px; border-radius: 6px; max-width: 900px; white-space: "
    "pre-wrap;\"]";

}  // namespace

AppHarness::AppHarness() : menu_(editor_menu()) {
  open_command_channel();
  capture_lines([&] { host_ = std::make_unique<ui::headless::HeadlessHost>(ui::component(&App)); });
}

CapturedLines AppHarness::choose(const std::string& item_id) {
  return capture_lines([&] {
    host_->runtime().run_guarded([&] { handle_menu_event(menu_.ids, ui::MenuEvent{item_id}); });
    host_->run_until_idle();
  });
}

CapturedLines AppHarness::open(std::optional<std::filesystem::path> path) {
  dialogs_.answer(std::move(path));
  return choose(ids().open);
}

CapturedLines AppHarness::save_as(std::optional<std::filesystem::path> path) {
  dialogs_.answer(std::move(path));
  return choose(ids().save_as);
}

std::optional<std::string> AppHarness::banner() const {
  const ui::headless::El found = host_->find(kBannerSelector);
  if (!found) return std::nullopt;
  return host_->text_of(found);
}

}  // namespace editor::testing_support

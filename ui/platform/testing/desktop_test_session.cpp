/*
 * Starts the contention before the Xvfb server, so the server's process inherits the single core;
 * the first failure fills error_ and stops.
 */
#include "desktop_test_session.hpp"

namespace ui::testing {

DesktopTestSession::DesktopTestSession(int& repeat) {
  contention_ = contention_from_environment(repeat, error_);
  if (!error_.empty()) return;
  display_ = std::make_unique<XvfbDisplay>();
  if (!display_->ok()) error_ = display_->error();
}

}  // namespace ui::testing

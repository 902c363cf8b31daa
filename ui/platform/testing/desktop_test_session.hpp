#pragma once
// What a desktop test binary runs under: the contention that VELMORA_CONTENTION asks for,
// started before any other thread or process, and an Xvfb server of its own.

#include <memory>
#include <string>

#include "cpu_contention.hpp"
#include "xvfb_display.hpp"

namespace ui::testing {

class DesktopTestSession {
 public:
  // `repeat` is GoogleTest's repeat count, which the contention may set.
  explicit DesktopTestSession(int& repeat);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const XvfbDisplay& display() const { return *display_; }

 private:
  std::unique_ptr<CpuContention> contention_;
  std::unique_ptr<XvfbDisplay> display_;
  std::string error_;
};

}  // namespace ui::testing

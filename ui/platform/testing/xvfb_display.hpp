#pragma once
// An Xvfb server of the test's own, on a display number that Xvfb picks itself (no race with
// other tests that do the same); DISPLAY points at it while it lives.

#include <sys/types.h>

#include <string>

namespace ui::testing {

class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool ok() const { return !name_.empty(); }
  const std::string& name() const { return name_; }  // ":N"
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string error_;
};

}  // namespace ui::testing

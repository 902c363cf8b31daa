#pragma once
// Keeps calls into program code from nesting. A modal dialog runs a nested main loop, in which
// the host may be asked to run program code again (a menu choice, a wake-up); such work waits
// until the outermost call has returned, and then runs in the order it came.

#include <deque>
#include <functional>

namespace ui {

class SerialGate {
 public:
  // Runs `work` now, or after the running call when there is one.
  void run_or_defer(std::function<void()> work);

  // Runs `work` now even inside another call (for work that holds what arrives by itself,
  // such as a page event); it counts as a call for `run_or_defer`.
  void run_now(const std::function<void()>& work);

  bool busy() const { return depth_ > 0; }

 private:
  void enter_and_run(const std::function<void()>& work);

  int depth_ = 0;
  std::deque<std::function<void()>> deferred_;
};

}  // namespace ui

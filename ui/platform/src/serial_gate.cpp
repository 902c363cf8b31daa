/*
 * Runs work through a depth counter: the outermost call drains the deferred queue after its own
 * work returns, and each deferred item also counts as a call, so anything it defers joins the same
 * queue.
 */
#include "serial_gate.hpp"

#include <utility>

namespace ui {

namespace {

struct DepthGuard {
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  int& depth_;
};

}  // namespace

void SerialGate::enter_and_run(const std::function<void()>& work) {
  {
    DepthGuard guard(depth_);
    work();
  }
  // A nested call returns here and leaves the queue to the outermost one.
  if (depth_ > 0) return;
  while (!deferred_.empty()) {
    std::function<void()> next = std::move(deferred_.front());
    deferred_.pop_front();
    DepthGuard guard(depth_);
    next();
  }
}

void SerialGate::run_or_defer(std::function<void()> work) {
  if (busy()) {
    deferred_.push_back(std::move(work));
    return;
  }
  enter_and_run(work);
}

void SerialGate::run_now(const std::function<void()>& work) {
  enter_and_run(work);
}

}  // namespace ui

/*
 * Lets other threads queue code that runs on the host's thread when the host calls run_pending;
 * every other Session call goes straight to the runtime. set_waker keeps its own copy of the wake
 * function so inject can wake the host after queuing.
 */
#include "injecting_session.hpp"

#include <utility>

namespace editor::e2e {

// The waker is copied under the lock but called after it is released; with no waker set yet, the
// entry waits for the next run_pending.
void InjectingSession::inject(std::function<void()> code, std::function<void()> after) {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    injected_.push_back({std::move(code), std::move(after)});
    wake = wake_;
  }
  if (wake) wake();
}

void InjectingSession::set_batch_sink(std::function<void(std::string)> sink) {
  runtime_.set_batch_sink(std::move(sink));
}

void InjectingSession::set_waker(std::function<void()> wake) {
  {
    std::lock_guard lock(mutex_);
    wake_ = wake;
  }
  runtime_.set_waker(std::move(wake));
}

void InjectingSession::handle_message(std::string message_json,
                                      std::function<void(std::string)> reply) {
  runtime_.handle_message(std::move(message_json), std::move(reply));
}

// Each entry runs unlocked, so inject may add more meanwhile; the runtime is drained before after
// runs, so "e2e: done N" follows the settled choice.
void InjectingSession::run_pending() {
  for (;;) {
    Injected next;
    {
      std::lock_guard lock(mutex_);
      if (injected_.empty()) break;
      next = std::move(injected_.front());
      injected_.pop_front();
    }
    runtime_.run_guarded(next.code);
    while (runtime_.has_pending_work()) runtime_.run_pending();
    next.after();
  }
  runtime_.run_pending();
}

void InjectingSession::run_guarded(const std::function<void()>& code) {
  runtime_.run_guarded(code);
}

}  // namespace editor::e2e

#pragma once
// Stands between the loopback host and the runtime so that code from another thread (the
// test's menu choices) runs on the host's thread, the way a desktop host delivers menu choices.

#include <deque>
#include <functional>
#include <mutex>

#include "runtime.hpp"
#include "session.hpp"

namespace editor::e2e {

class InjectingSession final : public ui::Session {
 public:
  explicit InjectingSession(ui::Runtime& runtime) : runtime_(runtime) {}

  // Safe from any thread: `code` runs guarded on the host's thread, then everything it set
  // off runs until the runtime is idle, then `after` runs.
  void inject(std::function<void()> code, std::function<void()> after);

  void set_batch_sink(std::function<void(std::string)> sink) override;
  void set_waker(std::function<void()> wake) override;
  void handle_message(std::string message_json, std::function<void(std::string)> reply) override;
  void run_pending() override;
  void run_guarded(const std::function<void()>& code) override;

 private:
  struct Injected {
    std::function<void()> code;
    std::function<void()> after;
  };

  ui::Runtime& runtime_;
  std::mutex mutex_;
  std::function<void()> wake_;
  std::deque<Injected> injected_;
};

}  // namespace editor::e2e

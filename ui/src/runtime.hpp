#pragma once
// The runtime behind a host: mounts the root component, renders, sends batches and handles
// the page's messages. Never re-entrant: while program code runs (a handler, a render, a task
// step, `run_guarded` code), arriving messages are held and handled afterwards, in order.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "element.hpp"
#include "executor.hpp"
#include "reconciler.hpp"
#include "session.hpp"
#include "task.hpp"

namespace ui {

class Runtime final : public Session {
 public:
  Runtime();
  ~Runtime() override;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Shows `root` (usually `component(&App)`), renders it and sends the batch.
  void mount(Element root);
  void spawn(Task<void> task) { executor_.spawn(std::move(task)); }
  Executor& executor() { return executor_; }

  // Whether `run_pending()` has something to do: ready tasks, dirty components, held messages.
  bool has_pending_work() const;
  // The seq of the last batch sent (0 before the first).
  std::uint64_t last_seq() const { return seq_; }

  void set_batch_sink(std::function<void(std::string batch_json)> sink) override;
  void set_waker(std::function<void()> wake) override;
  void handle_message(std::string message_json,
                      std::function<void(std::string reply_json)> reply) override;
  void run_pending() override;
  void run_guarded(const std::function<void()>& code) override;

 private:
  struct Held {
    std::string message;
    std::function<void(std::string)> reply;
  };
  class ProgramCode;

  void process(Held message);
  void render_and_send();
  void send_batch();
  void finish_outermost();
  void wake();

  Executor executor_;
  detail::Reconciler tree_;
  std::function<void(std::string)> sink_;
  std::function<void()> waker_;
  std::deque<Held> held_;
  int depth_ = 0;  // nesting of program code
  bool draining_ = false;
  std::vector<std::string>* captured_ = nullptr;  // the reply's batches while a message runs
  std::uint64_t seq_ = 0;
};

}  // namespace ui

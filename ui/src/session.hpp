#pragma once
// The runtime as a host sees it: JSON texts in and out, all on the main thread.

#include <functional>
#include <string>

namespace ui {

class Session {
 public:
  virtual ~Session() = default;

  // Where batches go from now on; called before anything else. A host that goes away sets
  // an empty sink (and waker): batches are then dropped until the next host's connect.
  virtual void set_batch_sink(std::function<void(std::string batch_json)> sink) = 0;

  // Called when work is waiting (a task woke, a cell was written outside an event):
  // the host must call `run_pending()` soon on its main loop.
  virtual void set_waker(std::function<void()> wake) = 0;

  // One message from the page (an event or "connect"). `reply` is called exactly once with
  // the reply JSON, possibly later: events that arrive while program code runs are held.
  // The reply carries the batches that the message caused ({"prevent_default": b,
  // "batches": [...]}, the list left out when empty); those never go to the sink.
  virtual void handle_message(std::string message_json,
                              std::function<void(std::string reply_json)> reply) = 0;

  // Runs ready tasks and held events, then renders what changed.
  virtual void run_pending() = 0;

  // Runs program code that does not come from a page event (a menu choice): events arriving
  // meanwhile are held, and the render happens after it returns.
  virtual void run_guarded(const std::function<void()>& code) = 0;
};

}  // namespace ui

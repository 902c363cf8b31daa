#pragma once
// The page and its protocol over HTTP on 127.0.0.1, so that a real browser can drive the UI
// in tests. Single-threaded: it serves in `serve_once` (for a caller's own loop) or `run`, and
// calls the session only from there.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "result.hpp"
#include "session.hpp"
#include "site_files.hpp"

namespace ui {

struct LoopbackOptions {
  SiteDirs site;
  std::uint16_t port = 0;                      // 0: an ephemeral port, see `port()`
  std::chrono::milliseconds poll_wait{20000};  // how long GET /ui/batches waits for a batch
};

class LoopbackHost {
 public:
  // Listens on 127.0.0.1 only and gives the session its batch sink and waker.
  static common::Result<std::unique_ptr<LoopbackHost>> start(Session& session,
                                                             LoopbackOptions options);
  ~LoopbackHost();
  LoopbackHost(const LoopbackHost&) = delete;
  LoopbackHost& operator=(const LoopbackHost&) = delete;

  std::uint16_t port() const;
  std::string bound_address() const;  // as the socket reports it
  std::string url() const;            // "http://127.0.0.1:PORT/"

  // Handles what is ready, waiting at most `timeout` for something to happen.
  void serve_once(std::chrono::milliseconds timeout);
  // Serves until `stop`.
  void run();
  // Safe from any thread.
  void stop();

  struct State;

 private:
  explicit LoopbackHost(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace ui

#pragma once
// The page and its protocol over HTTP on 127.0.0.1, so that a real browser can drive the UI
// in tests. HTTP is served on threads of its own; the session is called only on the thread
// that runs `run` (or `serve_once`), as a host's main loop would.

#include <chrono>
#include <cstddef>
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
  // Ends the requests still waiting and stops listening.
  ~LoopbackHost();
  LoopbackHost(const LoopbackHost&) = delete;
  LoopbackHost& operator=(const LoopbackHost&) = delete;

  std::uint16_t port() const;
  std::string bound_address() const;  // as the listening socket reports it
  std::string url() const;            // "http://127.0.0.1:PORT/"

  // Runs what the requests brought for the session, waiting at most `timeout` for some.
  void serve_once(std::chrono::milliseconds timeout);
  // Serves the session until `stop`.
  void run();
  // Safe from any thread.
  void stop();

  // The batches kept for the page's polls (those it has not acknowledged).
  std::size_t kept_batches() const;
  std::size_t kept_bytes() const;

  struct State;

 private:
  explicit LoopbackHost(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace ui

#pragma once
// A WebSocket on 127.0.0.1 that carries the page's events and their replies. A browser's
// synchronous request costs several times a message's round trip on an open socket; the page
// waits for the reply on memory it shares with the worker that holds the socket.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "result.hpp"

namespace ui::loopback {

class EventSocket {
 public:
  // Called once per reply, from any thread.
  using Reply = std::function<void(std::string reply_json)>;
  // Called on the socket's thread for each message; must not wait for the reply.
  using Handler = std::function<void(std::string message_json, Reply reply)>;

  // Listens on an ephemeral port of 127.0.0.1 and accepts only pages served from
  // 127.0.0.1:`page_port` or localhost:`page_port` (their Origin) that ask for this socket by
  // one of the same names (their Host).
  static common::Result<std::unique_ptr<EventSocket>> start(std::uint16_t page_port,
                                                            Handler handler);
  // Closes every connection; replies still to come are dropped.
  ~EventSocket();
  EventSocket(const EventSocket&) = delete;
  EventSocket& operator=(const EventSocket&) = delete;

  std::uint16_t port() const;
  std::string url() const;  // "ws://127.0.0.1:PORT/ui/events"

  struct State;

 private:
  explicit EventSocket(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace ui::loopback

#pragma once
// A blocking WebSocket client for tests of the event socket: the opening handshake with a
// chosen Host and Origin, then unfragmented text frames.

#include <cstdint>
#include <optional>
#include <string>

namespace ui::loopback::testing {

class WebSocketClient {
 public:
  // Connects to 127.0.0.1:`port` and asks for `path`; `status` tells how the server answered.
  WebSocketClient(std::uint16_t port, const std::string& path, const std::string& host,
                  const std::string& origin);
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  int status() const { return status_; }  // 101 when the socket is open; 0: no answer
  bool send_text(const std::string& text);
  std::optional<std::string> receive_text();  // nullopt when the server closed or sent no text

 private:
  bool read_exactly(void* into, std::size_t bytes);
  int fd_ = -1;
  int status_ = 0;
};

}  // namespace ui::loopback::testing

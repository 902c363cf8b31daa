/*
 * A minimal WebSocket client over a blocking TCP socket to 127.0.0.1. The constructor connects,
 * sends the upgrade request with the given path, Host and Origin, and keeps the status code of the
 * answer. After that, send_text writes one masked text frame and receive_text reads one frame.
 * Every read goes through read_exactly, which fails on timeout, close or error.
 */
#include "websocket_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace ui::loopback::testing {

WebSocketClient::WebSocketClient(std::uint16_t port, const std::string& path,
                                 const std::string& host, const std::string& origin) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // On any failure the constructor returns with status_ untouched, and later calls fail on the bad
  // or unconnected descriptor.
  if (fd_ < 0) return;
  const timeval limit{10, 0};  // a test must not hang on a server that never answers
  ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
  const std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host +
                              "\r\nOrigin: " + origin +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                              "Sec-WebSocket-Version: 13\r\n\r\n";
  // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE, which would kill
  // the test process.
  if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(request.size())) {
    return;
  }
  // Read the answer's head byte by byte, so nothing after it is taken.
  std::string head;
  char c = 0;
  while (head.find("\r\n\r\n") == std::string::npos && read_exactly(&c, 1)) head += c;
  // For a head such as "HTTP/1.1 101 Switching", characters 9 to 11 hold the code, here 101.
  if (head.starts_with("HTTP/1.1 ") && head.size() > 12) status_ = std::stoi(head.substr(9, 3));
}

WebSocketClient::~WebSocketClient() {
  if (fd_ >= 0) ::close(fd_);
}

bool WebSocketClient::read_exactly(void* into, std::size_t bytes) {
  auto* at = static_cast<char*>(into);
  while (bytes > 0) {
    const ssize_t got = ::recv(fd_, at, bytes, 0);
    // 0 means the peer closed; a negative value means an error or the receive timeout.
    if (got <= 0) return false;
    at += got;
    bytes -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WebSocketClient::send_text(const std::string& text) {
  // A client's frames are masked; the mask is fixed, which the protocol allows a test.
  const std::array<unsigned char, 4> mask{0x12, 0x34, 0x56, 0x78};
  std::string frame;
  frame += static_cast<char>(0x81);  // the final frame, text
  if (text.size() < 126) {
    // A length up to 125 fits in the 7-bit field, with the mask bit 0x80 set.
    frame += static_cast<char>(0x80 | text.size());
  } else {
    // Longer texts always use 127 and an 8-byte big-endian length, even when 126's 2-byte form
    // would fit; a length of 200 gives seven zero bytes and then 0xC8.
    frame += static_cast<char>(0x80 | 127);
    for (int shift = 56; shift >= 0; shift -= 8) {
      frame += static_cast<char>((static_cast<std::uint64_t>(text.size()) >> shift) & 0xff);
    }
  }
  frame.append(mask.begin(), mask.end());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Byte i is XORed with mask[i % 4].
    frame += static_cast<char>(text[i] ^ static_cast<char>(mask[i % 4]));
  }
  return ::send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL) ==
         static_cast<ssize_t>(frame.size());
}

std::optional<std::string> WebSocketClient::receive_text() {
  unsigned char head[2];
  // Anything but a text opcode, such as a close frame, yields nullopt. Server frames carry no
  // mask, so the payload follows the length directly.
  if (!read_exactly(head, 2) || (head[0] & 0x0f) != 0x1) return std::nullopt;
  std::uint64_t length = head[1] & 0x7f;
  if (length >= 126) {
    unsigned char wide[8];
    // Length 126 means a 2-byte extended length follows and 127 an 8-byte one, both big-endian.
    const std::size_t bytes = length == 126 ? 2 : 8;
    if (!read_exactly(wide, bytes)) return std::nullopt;
    length = 0;
    for (std::size_t i = 0; i < bytes; ++i) length = (length << 8) | wide[i];
  }
  std::string text(length, '\0');
  if (!read_exactly(text.data(), text.size())) return std::nullopt;
  return text;
}

}  // namespace ui::loopback::testing

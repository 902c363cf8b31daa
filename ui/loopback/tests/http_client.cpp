#include "http_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "http_message.hpp"

namespace ui::loopback::testing {

HttpCall get_call(std::string target) {
  HttpCall call;
  call.method = "GET";
  call.target = std::move(target);
  return call;
}

HttpCall post_call(std::string target, std::string body, std::string content_type) {
  HttpCall call;
  call.method = "POST";
  call.target = std::move(target);
  call.body = std::move(body);
  call.content_type = std::move(content_type);
  return call;
}

HttpReply http_call(const std::string& address, std::uint16_t port, const HttpCall& call) {
  HttpReply reply;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return reply;
  timeval timeout{60, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  ::inet_pton(AF_INET, address.c_str(), &to.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return reply;
  }
  std::string request =
      call.method + " " + call.target + " HTTP/1.1\r\nHost: " +
      (call.host.empty() ? address + ":" + std::to_string(port) : call.host) +
      "\r\nConnection: close\r\nContent-Length: " + std::to_string(call.body.size()) + "\r\n";
  if (!call.content_type.empty()) request += "Content-Type: " + call.content_type + "\r\n";
  request += "\r\n" + call.body;
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);

  std::string received;
  char buffer[8192];
  ssize_t n;
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) received.append(buffer, n);
  ::close(fd);

  // A reply has the shape of a request but for its first line: reuse the parser on the rest.
  const std::size_t line_end = received.find("\r\n");
  if (!received.starts_with("HTTP/1.1 ") || line_end == std::string::npos) return reply;
  const std::string as_request = "GET / HTTP/1.1" + received.substr(line_end);
  const ParsedRequest parsed = parse_http_request(as_request);
  if (parsed.status != ParsedRequest::Status::Complete) return reply;
  reply.status = std::stoi(received.substr(9, 3));
  reply.headers = parsed.request.headers;
  reply.body = parsed.request.body;
  return reply;
}

}  // namespace ui::loopback::testing

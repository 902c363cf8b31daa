#pragma once
// A blocking HTTP client for tests of the loopback host: one request per connection.

#include <cstdint>
#include <map>
#include <string>

namespace ui::loopback::testing {

struct HttpReply {
  int status = 0;  // 0: no reply (connection refused, closed or timed out)
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct HttpCall {
  std::string method;
  std::string target;
  std::string body;
  std::string content_type;     // empty: none sent
  std::string host;             // empty: "ADDRESS:PORT"
  std::string accept_encoding;  // empty: none sent; a reply comes as sent, never decoded
};

HttpCall get_call(std::string target);
HttpCall post_call(std::string target, std::string body, std::string content_type);

HttpReply http_call(const std::string& address, std::uint16_t port, const HttpCall& call);

}  // namespace ui::loopback::testing

/*
 * Builds request descriptions and sends each on a fresh cpp-httplib client, turning the library's
 * result into an HttpReply whose header names are lower-cased, so tests can look them up with one
 * spelling.
 */
#include "http_client.hpp"

#include <httplib.h>

#include <algorithm>
#include <cctype>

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
  httplib::Client client(address, port);
  // Keep-alive is off, so the connection this call opens is closed when it ends and never reused
  // by another call.
  client.set_keep_alive(false);
  client.set_read_timeout(60, 0);
  // With decompression off, a compressed reply would keep its content-encoding header and raw
  // body, which the compression test looks for.
  client.set_decompress(false);
  httplib::Request request;
  request.method = call.method;
  request.path = call.target;  // sent as given, percent escapes and all
  request.body = call.body;
  if (!call.host.empty()) request.set_header("Host", call.host);
  if (!call.content_type.empty()) request.set_header("Content-Type", call.content_type);
  if (!call.accept_encoding.empty()) request.set_header("Accept-Encoding", call.accept_encoding);
  HttpReply reply;
  const httplib::Result result = client.send(request);
  // A failed send leaves status 0 and empty headers and body, which tests read as no reply.
  if (!result) return reply;
  reply.status = result->status;
  for (const auto& [name, value] : result->headers) {
    std::string lower = name;
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Two headers with the same name keep the later value.
    reply.headers[lower] = value;
  }
  reply.body = result->body;
  return reply;
}

}  // namespace ui::loopback::testing

#pragma once
// Just enough HTTP/1.1 for a browser and a test client on the loopback interface:
// Content-Length bodies, keep-alive, no chunked uploads.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ui::loopback {

struct HttpRequest {
  std::string method;
  std::string path;                            // before '?', still percent-encoded
  std::string query;                           // after '?'
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  bool keep_alive = true;

  std::string header(const std::string& lower_name) const;
};

struct ParsedRequest {
  enum class Status { Incomplete, Complete, Bad } status = Status::Incomplete;
  HttpRequest request;
  std::size_t consumed = 0;  // bytes of the buffer that the request took
  int error_status = 0;      // for Bad: the status to answer with before closing
};

inline constexpr std::size_t max_header_bytes = 64 * 1024;
inline constexpr std::size_t max_body_bytes = 16 * 1024 * 1024;

// Takes the first request off the front of `buffer` once it is all there.
ParsedRequest parse_http_request(std::string_view buffer);

std::string http_response(int status, std::string_view content_type, std::string_view body,
                          bool keep_alive);

// The value of `name` in a query string ("after=12&x=y"), undecoded.
std::optional<std::string> query_value(std::string_view query, std::string_view name);

}  // namespace ui::loopback

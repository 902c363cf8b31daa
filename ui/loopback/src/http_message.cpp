/*
 * Parses one HTTP/1.x request from the front of a receive buffer and builds plain responses. The
 * parser answers Incomplete until the blank line and the whole Content-Length body have arrived.
 * It answers Bad, with a status, for malformed or oversized input. Otherwise it answers Complete
 * with the bytes taken, so the caller can drop them and parse the next request.
 */
#include "http_message.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace ui::loopback {

namespace {

// Header names are stored lowered so lookups ignore case; the unsigned char keeps tolower defined
// for bytes above 127.
std::string lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

ParsedRequest bad(int status) {
  ParsedRequest parsed;
  parsed.status = ParsedRequest::Status::Bad;
  parsed.error_status = status;
  return parsed;
}

std::string_view reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    case 431:
      return "Request Header Fields Too Large";
    case 501:
      return "Not Implemented";
    default:
      return "Error";
  }
}

}  // namespace

std::string HttpRequest::header(const std::string& lower_name) const {
  const auto found = headers.find(lower_name);
  return found == headers.end() ? std::string() : found->second;
}

ParsedRequest parse_http_request(std::string_view buffer) {
  const std::size_t head_end = buffer.find("\r\n\r\n");
  // No blank line yet, so keep waiting unless the headers alone pass the limit; for example,
  // 70,000 bytes without a CRLFCRLF gives 431.
  if (head_end == std::string_view::npos) {
    return buffer.size() > max_header_bytes ? bad(431) : ParsedRequest{};
  }
  if (head_end > max_header_bytes) return bad(431);

  ParsedRequest parsed;
  HttpRequest& request = parsed.request;
  std::string_view head = buffer.substr(0, head_end);
  const std::size_t line_end = std::min(head.find("\r\n"), head.size());
  const std::string_view request_line = head.substr(0, line_end);
  // Removes the request line and its CRLF; when the head is a single line, line_end equals
  // head.size() and head becomes empty.
  head.remove_prefix(std::min(line_end + 2, head.size()));

  const std::size_t first_space = request_line.find(' ');
  const std::size_t last_space = request_line.rfind(' ');
  // Needs at least two spaces, for method, target and version; any extra spaces stay inside the
  // target, which runs from the first space to the last.
  if (first_space == std::string_view::npos || first_space == last_space) return bad(400);
  request.method = request_line.substr(0, first_space);
  const std::string_view target =
      request_line.substr(first_space + 1, last_space - first_space - 1);
  const std::string_view version = request_line.substr(last_space + 1);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return bad(400);
  if (!target.starts_with('/')) return bad(400);
  const std::size_t question = target.find('?');
  request.path = target.substr(0, question);
  if (question != std::string_view::npos) request.query = target.substr(question + 1);

  while (!head.empty()) {
    const std::size_t end = std::min(head.find("\r\n"), head.size());
    const std::string_view line = head.substr(0, end);
    head.remove_prefix(std::min(end + 2, head.size()));
    const std::size_t colon = line.find(':');
    // A line without a colon, or with an empty name, is rejected; a repeated header keeps its last
    // value.
    if (colon == std::string_view::npos || colon == 0) return bad(400);
    request.headers[lower(line.substr(0, colon))] = trim(line.substr(colon + 1));
  }

  if (!request.header("transfer-encoding").empty()) return bad(501);
  std::size_t length = 0;
  if (const std::string text = request.header("content-length"); !text.empty()) {
    // from_chars must read the whole value, so "12abc" or "-1" gives 400, as does a number too
    // large for size_t.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || end != text.data() + text.size()) return bad(400);
    if (length > max_body_bytes) return bad(413);
  }
  const std::size_t body_start = head_end + 4;
  // Not all of the body is here yet: with Content-Length 10 and 6 bytes after the blank line, the
  // result is Incomplete.
  if (buffer.size() - body_start < length) return ParsedRequest{};
  request.body = buffer.substr(body_start, length);

  const std::string connection = lower(request.header("connection"));
  // HTTP/1.1 stays open unless told "close", while HTTP/1.0 stays open only on "keep-alive".
  request.keep_alive = version == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
  parsed.status = ParsedRequest::Status::Complete;
  parsed.consumed = body_start + length;
  return parsed;
}

std::string http_response(int status, std::string_view content_type, std::string_view body,
                          bool keep_alive) {
  std::string out =
      "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason(status)) +
      "\r\nContent-Type: " + std::string(content_type) +
      "\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\nCache-Control: no-store\r\nConnection: " + (keep_alive ? "keep-alive" : "close") +
      "\r\n\r\n";
  out += body;
  return out;
}

std::optional<std::string> query_value(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const std::size_t amp = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, amp);
    query.remove_prefix(std::min(amp + 1, query.size()));
    const std::size_t equals = pair.find('=');
    // A pair without '=' is matched on its whole text and yields an empty value; the first match
    // wins, so "a=1&a=2" gives "1".
    if (pair.substr(0, equals) == name) {
      return std::string(equals == std::string_view::npos ? "" : pair.substr(equals + 1));
    }
  }
  return std::nullopt;
}

}  // namespace ui::loopback

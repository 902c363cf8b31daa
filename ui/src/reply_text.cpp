#include "reply_text.hpp"

namespace ui {
namespace {

// Where the top level's batches list starts (just after its '['), or npos. A string in the
// text can never hold `,"batches":[` or `{"batches":[`: each quote in it has a backslash
// before it; and no batch has a member of that name.
std::size_t batches_start(std::string_view reply) {
  constexpr std::string_view kKey = "\"batches\":[";
  for (std::size_t at = reply.find(kKey); at != std::string_view::npos;
       at = reply.find(kKey, at + 1)) {
    if (at > 0 && (reply[at - 1] == ',' || reply[at - 1] == '{')) return at + kKey.size();
  }
  return std::string_view::npos;
}

}  // namespace

std::string reply_text(bool prevented, const std::vector<std::string>& batches) {
  std::size_t size = 40;
  for (const std::string& batch : batches) size += batch.size() + 1;
  std::string out;
  out.reserve(size);
  out += prevented ? R"({"prevent_default":true)" : R"({"prevent_default":false)";
  if (!batches.empty()) {
    out += R"(,"batches":[)";
    for (std::size_t i = 0; i < batches.size(); ++i) {
      if (i > 0) out += ',';
      out += batches[i];
    }
    out += ']';
  }
  out += '}';
  return out;
}

std::string with_batches_in_front(std::string reply, std::string_view earlier) {
  if (earlier.empty()) return reply;
  if (const std::size_t start = batches_start(reply); start != std::string::npos) {
    if (start < reply.size() && reply[start] != ']') reply.insert(start, 1, ',');
    reply.insert(start, earlier);
    return reply;
  }
  std::string member = "[";
  member += earlier;
  member += ']';
  return with_member(std::move(reply), "batches", member);
}

std::string with_member(std::string reply, std::string_view name, std::string_view value) {
  const std::size_t end = reply.find_last_of('}');
  if (end == std::string::npos) return reply;
  const std::size_t last = reply.find_last_not_of(" \t\r\n", end == 0 ? 0 : end - 1);
  const bool empty = last == std::string::npos || reply[last] == '{';
  std::string member = empty ? "\"" : ",\"";
  member += name;
  member += "\":";
  member += value;
  reply.insert(end, member);
  return reply;
}

}  // namespace ui

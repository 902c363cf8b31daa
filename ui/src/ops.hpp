#pragma once
// DOM mutation ops in the wire form of the page protocol, and the batch text around them.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "node.hpp"

namespace ui::detail {

class OpWriter {
 public:
  void reset();
  void el(std::int64_t id, std::string_view tag, Ns ns);
  void txt(std::int64_t id, std::string_view text);
  void attr(std::int64_t id, std::string_view name, std::string_view value);
  void unattr(std::int64_t id, std::string_view name);
  void prop(std::int64_t id, std::string_view name, std::string_view value);
  void settxt(std::int64_t id, std::string_view text);
  // `before` absent: append at the end of `parent`.
  void ins(std::int64_t parent, std::int64_t id, std::optional<std::int64_t> before);
  void rm(std::int64_t id);
  void listen(std::string_view type);
  void observe(std::int64_t id);
  void unobserve(std::int64_t id);

  bool empty() const { return ops_.empty(); }
  nlohmann::json take();

 private:
  nlohmann::json ops_ = nlohmann::json::array();
};

// {"seq": seq, "ops": ops}; bytes that are not UTF-8 become U+FFFD instead of failing.
std::string batch_text(std::uint64_t seq, nlohmann::json ops);

// The JSON text of `value`, with the same treatment of bytes that are not UTF-8.
std::string json_text(const nlohmann::json& value);

}  // namespace ui::detail

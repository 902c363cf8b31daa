/*
 * Reads the node-level `next` from any body alternative. A requires-expression selects the
 * alternatives that declare one.
 */
#include "node_links.hpp"

#include <variant>

namespace common {

std::optional<std::int64_t> node_next(const DialogNodeData& body) {
  return std::visit(
      [](const auto& data) -> std::optional<std::int64_t> {
        if constexpr (requires { data.next; }) {
          return data.next;
        } else {
          return std::nullopt;
        }
      },
      body);
}

}  // namespace common

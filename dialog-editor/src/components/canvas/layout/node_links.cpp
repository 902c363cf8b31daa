/*
 * Reads the outgoing links of a node body: the node-level next of any body type that has one, or
 * the list of per-choice nexts for a Choose.
 */
#include "node_links.hpp"

#include <variant>

namespace editor {

std::optional<std::int64_t> node_next(const common::DialogNodeData& body) {
  return std::visit(
      [](const auto& data) -> std::optional<std::int64_t> {
        // Checked at compile time for each alternative, so any body type without a next member
        // yields nullopt.
        if constexpr (requires { data.next; }) {
          return data.next;
        } else {
          return std::nullopt;
        }
      },
      body);
}

std::vector<std::optional<std::int64_t>> node_links(const common::DialogNodeData& body) {
  const auto* choose = std::get_if<common::Choose>(&body);
  // A body that is not a Choose always yields exactly one entry, which may be empty.
  if (!choose) return {node_next(body)};
  std::vector<std::optional<std::int64_t>> links;
  links.reserve(choose->choose.size());
  for (const auto& choice : choose->choose) links.push_back(choice.next);
  return links;
}

}  // namespace editor

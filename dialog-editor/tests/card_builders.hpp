/*
 * Builds GraphNode values for tests through new_card and sets each card's links after
 * construction. Each card is placed at (10 × id, 20 × id), so cards with different ids never share
 * a position. Enter always takes id 0 and kEnterOriginalId, and Exit defaults to
 * kDefaultExitOriginalId. Say bodies hold the single line "hello", and a Choose card takes one
 * optional target per output.
 */
#pragma once
// Short forms for building editor graphs in tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graph/graph_node.hpp"
#include "graph/new_card.hpp"

namespace editor::testing_support {

inline GraphNode card(std::uint64_t id, std::int64_t original_id, NodeContent body,
                      std::optional<std::uint64_t> next = {}) {
  // For example, id 3 lands at (30, 60).
  GraphNode node = new_card(id, original_id, std::move(body), static_cast<double>(id) * 10.0,
                            static_cast<double>(id) * 20.0);
  node.next_node = next;
  return node;
}

inline GraphNode enter_card(std::optional<std::uint64_t> next = {}) {
  return card(0, kEnterOriginalId, content::Enter{}, next);
}

inline GraphNode exit_card(std::uint64_t id, std::int64_t original_id = kDefaultExitOriginalId) {
  return card(id, original_id, content::Exit{});
}

inline GraphNode say_card(std::uint64_t id, std::int64_t original_id,
                          std::optional<std::uint64_t> next = {}) {
  return card(id, original_id, content::Say{{"hello"}}, next);
}

inline GraphNode choose_card(std::uint64_t id, std::int64_t original_id, content::Choose body,
                             std::vector<std::optional<std::uint64_t>> outputs) {
  GraphNode node = card(id, original_id, std::move(body));
  node.choice_outputs = std::move(outputs);
  return node;
}

}  // namespace editor::testing_support

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "card_list_cell.hpp"
#include "components/canvas/connections/connection_line.hpp"
#include "components/canvas/connections/graph_id_index.hpp"
#include "graph/card_list.hpp"

namespace editor {

// The connection lines as last drawn, brought up to date after a write: when only a few
// cards' fields changed, only their lines and the lines into them are worked out again.
// The result is always connection_lines(nodes).
class DrawnLines {
 public:
  const std::vector<ConnectionLine>& update(const CardList& nodes, const CardChanges& changes);
  // The places of the lines the last update may have changed, or none when it drew them all.
  const std::vector<std::size_t>* changed() const { return partial_ ? &changed_ : nullptr; }

 private:
  void draw_all(const CardList& nodes);
  bool draw_changes(const CardList& nodes, const CardChanges& changes);

  std::vector<ConnectionLine> lines_;
  // Per card, in list order: where its lines are in lines_.
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
  // Per target's graph id: the places of the lines into it.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> into_;
  std::optional<GraphIdIndex> index_;
  bool reusable_ = false;  // false until a full pass, and while two cards share a graph id
  bool partial_ = false;
  std::vector<std::size_t> changed_;
  std::vector<ConnectionLine> scratch_;
};

}  // namespace editor

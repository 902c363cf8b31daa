#pragma once

#include <cstddef>
#include <optional>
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

 private:
  void draw_all(const CardList& nodes);
  bool draw_changes(const CardList& nodes, const CardChanges& changes);

  std::vector<ConnectionLine> lines_;
  // Per card, in list order: where its lines are in lines_.
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
  std::optional<GraphIdIndex> index_;
  bool reusable_ = false;  // false until a full pass, and while two cards share a graph id
  std::vector<ConnectionLine> scratch_;
};

}  // namespace editor

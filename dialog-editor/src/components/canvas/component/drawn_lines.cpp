#include "drawn_lines.hpp"

#include <algorithm>

#include "components/canvas/connections/connection_lines.hpp"
#include "graph/node_geometry.hpp"

namespace editor {

const std::vector<ConnectionLine>& DrawnLines::update(const CardList& nodes,
                                                      const CardChanges& changes) {
  if (!draw_changes(nodes, changes)) draw_all(nodes);
  return lines_;
}

void DrawnLines::draw_all(const CardList& nodes) {
  index_.emplace(nodes);
  lines_.clear();
  lines_.reserve(nodes.size());
  spans_.clear();
  spans_.reserve(nodes.size());
  reusable_ = true;
  std::size_t i = 0;
  for (const GraphNode& node : nodes) {
    const std::size_t begin = lines_.size();
    append_card_lines(nodes, *index_, node, lines_);
    spans_.emplace_back(begin, lines_.size());
    if (index_->find(node.id) != i++) reusable_ = false;
  }
}

bool DrawnLines::draw_changes(const CardList& nodes, const CardChanges& changes) {
  // Only fields changed: the same cards in the same order, so the index still holds.
  if (changes.all || !reusable_ || spans_.size() != nodes.size()) return false;
  for (const std::uint64_t id : changes.ids) {
    const std::size_t at = index_->find(id);
    if (at == GraphIdIndex::kMissing) continue;
    if (at >= nodes.size() || nodes[at].id != id) return false;
    scratch_.clear();
    append_card_lines(nodes, *index_, nodes[at], scratch_);
    const auto [begin, end] = spans_[at];
    if (scratch_.size() != end - begin) return false;  // a link came or went
    std::copy(scratch_.begin(), scratch_.end(),
              lines_.begin() + static_cast<std::ptrdiff_t>(begin));
  }
  if (changes.ids.empty()) return true;
  for (ConnectionLine& line : lines_) {
    if (std::find(changes.ids.begin(), changes.ids.end(), line.to) == changes.ids.end()) continue;
    const Point end = input_port_anchor(nodes[index_->find(line.to)]);
    line.x2 = end.x;
    line.y2 = end.y;
  }
  return true;
}

}  // namespace editor

/*
 * Keeps the connection lines from the last pass and, on each update, either patches the lines of
 * the cards a write names or rebuilds them all. draw_all records, per card, its span in lines_
 * and, per target id, the places of the lines ending there; draw_changes relies on both and on
 * index_ to rewrite spans in place. update clears changed_ first, so changed() reports only the
 * current pass, and a partial pass that gives up simply falls through to a full one.
 */
#include "drawn_lines.hpp"

#include <algorithm>

#include "components/canvas/connections/connection_lines.hpp"
#include "graph/node_geometry.hpp"

namespace editor {

const std::vector<ConnectionLine>& DrawnLines::update(const CardList& nodes,
                                                      const CardChanges& changes) {
  changed_.clear();
  partial_ = draw_changes(nodes, changes);
  if (!partial_) draw_all(nodes);
  return lines_;
}

void DrawnLines::draw_all(const CardList& nodes) {
  index_.emplace(nodes);
  lines_.clear();
  lines_.reserve(nodes.size());
  spans_.clear();
  spans_.reserve(nodes.size());
  into_.clear();
  reusable_ = true;
  std::size_t i = 0;
  for (const GraphNode& node : nodes) {
    const std::size_t begin = lines_.size();
    append_card_lines(nodes, *index_, node, lines_);
    spans_.emplace_back(begin, lines_.size());
    // A card whose id the index maps to an earlier position shares its id, so spans can't be found
    // by id and partial passes are turned off.
    if (index_->find(node.id) != i++) reusable_ = false;
  }
  for (std::size_t j = 0; j < lines_.size(); ++j) into_[lines_[j].to].push_back(j);
}

bool DrawnLines::draw_changes(const CardList& nodes, const CardChanges& changes) {
  // Only fields changed: the same cards in the same order, so the index still holds.
  if (changes.all || !reusable_ || spans_.size() != nodes.size()) return false;
  for (const std::uint64_t id : changes.ids) {
    const std::size_t at = index_->find(id);
    // An id the index lacks has no lines of its own to redraw.
    if (at == GraphIdIndex::kMissing) continue;
    if (at >= nodes.size() || nodes[at].id != id) return false;
    scratch_.clear();
    append_card_lines(nodes, *index_, nodes[at], scratch_);
    const auto [begin, end] = spans_[at];
    if (scratch_.size() != end - begin) return false;  // a link came or went
    for (std::size_t k = 0; k < scratch_.size(); ++k) {
      ConnectionLine& line = lines_[begin + k];
      if (line.to != scratch_[k].to) return false;  // the lines into a card moved
      line = scratch_[k];
      changed_.push_back(begin + k);
    }
  }
  for (const std::uint64_t id : changes.ids) {
    const auto into = into_.find(id);
    if (into == into_.end()) continue;
    const Point end = input_port_anchor(nodes[index_->find(id)]);
    for (const std::size_t j : into->second) {
      lines_[j].x2 = end.x;
      lines_[j].y2 = end.y;
      changed_.push_back(j);
    }
  }
  return true;
}

}  // namespace editor

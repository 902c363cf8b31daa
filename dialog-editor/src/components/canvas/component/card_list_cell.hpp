#pragma once
// The working graph's cell. Every write says which cards it may change, so a render compares
// only those with what it last drew; a write that cannot say marks every card.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "graph/graph_node.hpp"
#include "signal.hpp"

namespace editor {

// The cards written since the last render took the changes.
struct CardChanges {
  bool all = true;  // any card may differ, and cards may have been added, removed or reordered
  std::vector<std::uint64_t> ids;  // otherwise: the graph ids whose cards' fields may differ
};

class CardListCell {
 public:
  CardListCell() : changes_(std::make_shared<CardChanges>()) {}
  // The component's cell, made on its first render (a hook).
  static CardListCell use();

  const std::vector<GraphNode>& get() const { return nodes_.get(); }
  const std::vector<GraphNode>& peek() const { return nodes_.peek(); }

  void set(std::vector<GraphNode> nodes) const {
    mark_all();
    nodes_.set(std::move(nodes));
  }
  // `change(nodes)` may do anything to the list.
  template <class F>
  void update(F&& change) const {
    mark_all();
    nodes_.update(std::forward<F>(change));
  }
  // `change(card)` runs on each card with graph id `id`, in list order; nothing else changes.
  template <class F>
  void update_cards(std::uint64_t id, F&& change) const {
    mark(id);
    nodes_.update([&](std::vector<GraphNode>& nodes) {
      for (GraphNode& node : nodes) {
        if (node.id != id) continue;
        change(node);
        if (node.id != id) mark_all();  // a card that took another id is no longer where we said
      }
    });
  }

  // What was written since the last call.
  CardChanges take_changes() const { return std::exchange(*changes_, CardChanges{false, {}}); }

 private:
  static constexpr std::size_t kMaxListed = 32;  // beyond this, comparing every card is as cheap

  CardListCell(ui::Signal<std::vector<GraphNode>> nodes, std::shared_ptr<CardChanges> changes)
      : nodes_(std::move(nodes)), changes_(std::move(changes)) {}
  void mark_all() const {
    changes_->all = true;
    changes_->ids.clear();
  }
  void mark(std::uint64_t id) const {
    if (changes_->all) return;
    if (changes_->ids.size() >= kMaxListed) return mark_all();
    changes_->ids.push_back(id);
  }

  ui::Signal<std::vector<GraphNode>> nodes_;
  std::shared_ptr<CardChanges> changes_;
};

}  // namespace editor

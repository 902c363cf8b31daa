#pragma once
// The working graph's cell. Every write says which cards it may change, so a render compares
// only those with what it last drew; a write that cannot say marks every card. The cell also
// keeps where each graph id stands, so that a write to one card finds it without a scan.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "components/canvas/connections/graph_id_index.hpp"
#include "graph/card_list.hpp"
#include "signal.hpp"

namespace editor {

// The cards written since the last render took the changes.
struct CardChanges {
  bool all = true;  // any card may differ, and cards may have been added, removed or reordered
  std::vector<std::uint64_t> ids;  // otherwise: the graph ids whose cards' fields may differ
};

class CardListCell {
 public:
  CardListCell() : state_(std::make_shared<State>()) {}
  // The component's cell, made on its first render (a hook).
  static CardListCell use();

  const CardList& get() const { return nodes_.get(); }
  const CardList& peek() const { return nodes_.peek(); }

  void set(CardList nodes) const {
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
    nodes_.update([&](CardList& nodes) {
      auto edit = [&](GraphNode& node) {
        change(node);
        if (node.id != id) mark_all();  // a card that took another id is no longer where we said
      };
      const Index& index = index_of(nodes);
      if (index.unique) {
        const std::size_t at = index.ids.find(id);
        if (at != GraphIdIndex::kMissing) nodes.update(at, edit);
        return;
      }
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id == id) nodes.update(i, edit);
      }
    });
  }

  // The first card in list order with graph id `id`, or none; reads without subscribing.
  const GraphNode* find(std::uint64_t id) const;
  // Its place in the list, or GraphIdIndex::kMissing.
  std::size_t position(std::uint64_t id) const;

  // What was written since the last call.
  CardChanges take_changes() const {
    return std::exchange(state_->changes, CardChanges{false, {}});
  }

 private:
  static constexpr std::size_t kMaxListed = 32;  // beyond this, comparing every card is as cheap

  struct Index {
    GraphIdIndex ids;
    bool unique = true;  // no two cards share a graph id
  };
  struct State {
    CardChanges changes;
    std::optional<Index> index;  // of the list as it is; none after a write that may move cards
  };

  CardListCell(ui::Signal<CardList> nodes, std::shared_ptr<State> state)
      : nodes_(std::move(nodes)), state_(std::move(state)) {}
  void mark_all() const {
    state_->changes.all = true;
    state_->changes.ids.clear();
    state_->index.reset();
  }
  void mark(std::uint64_t id) const {
    CardChanges& changes = state_->changes;
    if (changes.all) return;
    if (changes.ids.size() >= kMaxListed) {
      changes.ids.clear();
      changes.all = true;
      return;
    }
    changes.ids.push_back(id);
  }
  const Index& index_of(const CardList& nodes) const;

  ui::Signal<CardList> nodes_;
  std::shared_ptr<State> state_;
};

}  // namespace editor

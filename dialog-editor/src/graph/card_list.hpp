#pragma once
// The editor graph's list of cards, as a value. Cards are immutable and shared between copies,
// and the list is held in small blocks of card pointers, so copying the list costs one pointer
// and a write copies only the card it changes, its block and the short table of blocks. A copy
// never sees a write made through another copy.

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "graph_node.hpp"

namespace editor {

class CardList {
 public:
  using Card = std::shared_ptr<const GraphNode>;

 private:
  struct Block {
    std::vector<Card> cards;  // at most kBlockSize, never none
  };
  using Blocks = std::vector<std::shared_ptr<Block>>;

 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = GraphNode;
    using difference_type = std::ptrdiff_t;
    using pointer = const GraphNode*;
    using reference = const GraphNode&;

    const_iterator() = default;
    reference operator*() const { return *share(); }
    pointer operator->() const { return share().get(); }
    // The card itself, shared.
    const Card& share() const { return (*blocks_)[block_]->cards[slot_]; }
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.block_ == b.block_ && a.slot_ == b.slot_;
    }

   private:
    friend class CardList;
    const_iterator(const Blocks* blocks, std::size_t block) : blocks_(blocks), block_(block) {}
    const Blocks* blocks_ = nullptr;
    std::size_t block_ = 0;
    std::size_t slot_ = 0;
  };
  using iterator = const_iterator;

  CardList() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): a plain list of cards is a card list
  CardList(std::vector<GraphNode> cards);
  CardList(std::initializer_list<GraphNode> cards) : CardList(std::vector<GraphNode>(cards)) {}

  std::size_t size() const { return spine_ && !spine_->ends.empty() ? spine_->ends.back() : 0; }
  bool empty() const { return size() == 0; }
  const GraphNode& operator[](std::size_t i) const { return *share(i); }
  const Card& share(std::size_t i) const;
  const GraphNode& front() const { return *spine_->blocks.front()->cards.front(); }
  const GraphNode& back() const { return *spine_->blocks.back()->cards.back(); }

  const_iterator begin() const;
  const_iterator end() const;

  void push_back(GraphNode card) { push_back(std::make_shared<const GraphNode>(std::move(card))); }
  void push_back(Card card);
  void erase(std::size_t i);
  // Card i becomes `card`.
  void set(std::size_t i, Card card);
  // `change(GraphNode&)` runs on a copy of card i, which then takes its place; a change that
  // leaves the card equal keeps the card that was there.
  template <class F>
  void update(std::size_t i, F&& change) {
    const Card& old = share(i);
    GraphNode card = *old;
    std::forward<F>(change)(card);
    if (card == *old) return;
    set(i, std::make_shared<const GraphNode>(std::move(card)));
  }

  // Equal cards in the same order.
  friend bool operator==(const CardList& a, const CardList& b);

 private:
  // A block's worth of pointers is what one write copies besides the table of blocks.
  static constexpr std::size_t kBlockSize = 64;

  struct Spine {
    Blocks blocks;
    std::vector<std::size_t> ends;  // cards up to the end of each block
  };

  Spine& own_spine();
  Block& own_block(std::size_t block);
  // The block holding card i and the card's place in it.
  std::pair<std::size_t, std::size_t> locate(std::size_t i) const;
  void count_from(std::size_t block);

  std::shared_ptr<Spine> spine_;  // none while the list has never held a card
};

// The places, in list order, of the cards for which `pick(card)` holds: found first, so that
// the caller can then change them (a change ends a walk's iterators).
template <class F>
std::vector<std::size_t> positions_where(const CardList& nodes, F&& pick) {
  std::vector<std::size_t> found;
  std::size_t i = 0;
  for (const GraphNode& node : nodes) {
    if (pick(node)) found.push_back(i);
    ++i;
  }
  return found;
}

// The place of the first card with graph id `id`, if any, in one walk.
inline std::optional<std::size_t> position_of(const CardList& nodes, std::uint64_t id) {
  std::size_t i = 0;
  for (const GraphNode& node : nodes) {
    if (node.id == id) return i;
    ++i;
  }
  return std::nullopt;
}

// Whether the card's output or one of its choices links to graph id `id`.
inline bool links_to(const GraphNode& node, std::uint64_t id) {
  if (node.next_node == id) return true;
  for (const auto& slot : node.choice_outputs) {
    if (slot == id) return true;
  }
  return false;
}

}  // namespace editor

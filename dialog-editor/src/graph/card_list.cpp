/*
 * Implements the copy-on-write block list. A shared spine holds block pointers and a running end
 * count per block, and reads find a card by binary search on those counts. Every write first takes
 * private copies of the spine and of the touched block when they are shared. After a structural
 * change the end counts are recomputed from the changed block onward.
 */
#include "card_list.hpp"

#include <algorithm>

namespace editor {

// Stepping past a block's last card moves to slot 0 of the next block. On the last block this
// leaves block_ equal to the block count with slot 0, which is end(); this relies on no block
// being empty.
CardList::const_iterator& CardList::const_iterator::operator++() {
  if (++slot_ == (*blocks_)[block_]->cards.size()) {
    ++block_;
    slot_ = 0;
  }
  return *this;
}

// Splits the cards into consecutive blocks of kBlockSize; for example, 130 cards give blocks of
// 64, 64 and 2 with ends 64, 128 and 130. An empty vector leaves spine_ null.
CardList::CardList(std::vector<GraphNode> cards) {
  if (cards.empty()) return;
  spine_ = std::make_shared<Spine>();
  for (std::size_t begin = 0; begin < cards.size(); begin += kBlockSize) {
    const std::size_t end = std::min(cards.size(), begin + kBlockSize);
    auto block = std::make_shared<Block>();
    block->cards.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
      block->cards.push_back(std::make_shared<const GraphNode>(std::move(cards[i])));
    }
    spine_->blocks.push_back(std::move(block));
    spine_->ends.push_back(end);
  }
}

// Requires i < size(); locate does no bounds check.
const CardList::Card& CardList::share(std::size_t i) const {
  const auto [block, slot] = locate(i);
  return spine_->blocks[block]->cards[slot];
}

// A null spine gives two default iterators, which compare equal, so an empty list yields nothing.
CardList::const_iterator CardList::begin() const {
  return spine_ ? const_iterator(&spine_->blocks, 0) : const_iterator();
}

CardList::const_iterator CardList::end() const {
  return spine_ ? const_iterator(&spine_->blocks, spine_->blocks.size()) : const_iterator();
}

void CardList::push_back(Card card) {
  Spine& spine = own_spine();
  // A new block opens when there is none or the last one is full.
  if (spine.blocks.empty() || spine.blocks.back()->cards.size() >= kBlockSize) {
    spine.blocks.push_back(std::make_shared<Block>());
    // size() does not yet count the new card here, so the new block's end starts equal to the
    // previous end and is bumped below.
    spine.ends.push_back(size());
  }
  own_block(spine.blocks.size() - 1).cards.push_back(std::move(card));
  ++spine.ends.back();
}

void CardList::erase(std::size_t i) {
  const auto [block, slot] = locate(i);
  Spine& spine = own_spine();
  // own_spine must run first, because own_block may replace a block pointer inside the spine,
  // which has to be private by then.
  Block& cards = own_block(block);
  cards.cards.erase(cards.cards.begin() + static_cast<std::ptrdiff_t>(slot));
  const auto next = spine.blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1;
  // An emptied block is dropped together with its end, which keeps the rule that no block is
  // empty.
  if (cards.cards.empty()) {
    spine.blocks.erase(next - 1);
    spine.ends.erase(spine.ends.begin() + static_cast<std::ptrdiff_t>(block));
  } else if (cards.cards.size() < kBlockSize / 4 && next != spine.blocks.end() &&
             cards.cards.size() + (*next)->cards.size() <= kBlockSize) {
    // Deletes leave no trail of tiny blocks that would make the table long.
    cards.cards.insert(cards.cards.end(), (*next)->cards.begin(), (*next)->cards.end());
    // next is still valid here, since the insert changed only the block's card vector and not the
    // spine's block vector. The merge applies to a block shrunk below 16 cards whose cards fit
    // with the next block's in 64; for example, blocks of 10 and 50 become one block of 60.
    spine.blocks.erase(next);
    spine.ends.erase(spine.ends.begin() + static_cast<std::ptrdiff_t>(block) + 1);
  }
  // Every end from this block onward shifts down by one, so they are recounted.
  count_from(block);
}

// The size does not change, so the ends need no recount.
void CardList::set(std::size_t i, Card card) {
  const auto [block, slot] = locate(i);
  // Makes the spine private before own_block may write a new block pointer into it.
  own_spine();
  own_block(block).cards[slot] = std::move(card);
}

bool operator==(const CardList& a, const CardList& b) {
  // A shared spine means equal without a walk; otherwise cards are compared first by address and
  // then by value.
  if (a.spine_ == b.spine_) return true;
  if (a.size() != b.size()) return false;
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](const GraphNode& x, const GraphNode& y) { return &x == &y || x == y; });
}

CardList::Spine& CardList::own_spine() {
  if (!spine_) {
    spine_ = std::make_shared<Spine>();
  } else if (spine_.use_count() > 1) {
    // Copying the spine copies only the block pointers, so the blocks stay shared until own_block
    // copies one.
    spine_ = std::make_shared<Spine>(*spine_);
  }
  return *spine_;
}

CardList::Block& CardList::own_block(std::size_t block) {
  std::shared_ptr<Block>& held = spine_->blocks[block];
  // A use count above 1 means another spine still holds this block.
  if (held.use_count() > 1) held = std::make_shared<Block>(*held);
  return *held;
}

std::pair<std::size_t, std::size_t> CardList::locate(std::size_t i) const {
  const auto& ends = spine_->ends;
  // upper_bound finds the first block whose end exceeds i; for example, with ends 64, 128 and 130,
  // i = 64 gives block 1 and slot 0.
  const auto block =
      static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), i) - ends.begin());
  return {block, i - (block == 0 ? 0 : ends[block - 1])};
}

void CardList::count_from(std::size_t block) {
  Spine& spine = *spine_;
  for (std::size_t k = block; k < spine.blocks.size(); ++k) {
    // Each end is the previous end plus this block's card count, so the ends stay running totals.
    spine.ends[k] = (k == 0 ? 0 : spine.ends[k - 1]) + spine.blocks[k]->cards.size();
  }
}

}  // namespace editor

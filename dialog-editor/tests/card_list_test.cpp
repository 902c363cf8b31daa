// The card list as a value: copies share their cards, and a write through one copy is never
// seen through another.
#include "graph/card_list.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "card_builders.hpp"

namespace editor {
namespace {

using testing_support::say_card;

// Enough cards for several blocks of pointers.
std::vector<GraphNode> many_cards(std::uint64_t count) {
  std::vector<GraphNode> cards;
  for (std::uint64_t i = 0; i < count; ++i) cards.push_back(say_card(i, static_cast<int>(i)));
  return cards;
}

std::vector<GraphNode> as_vector(const CardList& list) {
  return std::vector<GraphNode>(list.begin(), list.end());
}

TEST(CardList, AWriteThroughOneCopyLeavesTheOtherAsItWas) {
  const std::vector<GraphNode> cards = many_cards(300);
  const CardList original(cards);
  CardList copy = original;
  copy.update(5, [](GraphNode& card) { card.x = -1; });
  copy.erase(70);
  copy.push_back(say_card(1000, 1000));
  copy.set(200, std::make_shared<const GraphNode>(say_card(2000, 2000)));

  EXPECT_EQ(as_vector(original), cards);
  EXPECT_EQ(copy.size(), 300u);
  EXPECT_EQ(copy[5].x, -1);
  EXPECT_EQ(copy[70].id, 71u);
  EXPECT_EQ(copy[200].id, 2000u);
  EXPECT_EQ(copy.back().id, 1000u);
}

TEST(CardList, ACopySharesEveryCardItDidNotChange) {
  const CardList original(many_cards(300));
  CardList copy = original;
  copy.update(130, [](GraphNode& card) { card.y = 7; });
  for (std::size_t i = 0; i < original.size(); ++i) {
    EXPECT_EQ(copy.share(i) == original.share(i), i != 130) << i;
  }
  // A change that leaves the card as it was keeps the card itself.
  copy.update(131, [](GraphNode& card) { card.y += 0; });
  EXPECT_EQ(copy.share(131), original.share(131));
}

// Random writes on a list and on a plain vector beside it, over sizes that fill and empty
// several blocks; the list must read as the vector after every write, and a copy taken before
// each write must still read as the vector did then.
TEST(CardList, ReadsAsAPlainVectorThroughRandomWrites) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::vector<GraphNode> model;
    CardList list;
    std::uint64_t next = 0;
    for (int step = 0; step < 1200; ++step) {
      const CardList before = list;
      const std::vector<GraphNode> model_before = model;
      const unsigned what = random() % 10;
      // Grows for the first half, then mostly shrinks.
      const bool grow = step < 600 ? what < 6 : what < 3;
      if (model.empty() || grow) {
        model.push_back(say_card(next, static_cast<int>(next)));
        list.push_back(model.back());
        ++next;
      } else if (what < 7) {
        const std::size_t at = random() % model.size();
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        list.erase(at);
      } else {
        const std::size_t at = random() % model.size();
        model[at].title = "edited " + std::to_string(step);
        list.update(at, [&](GraphNode& card) { card.title = model[at].title; });
      }
      ASSERT_EQ(list.size(), model.size());
      ASSERT_EQ(as_vector(list), model) << "step " << step;
      if (!model.empty()) {
        ASSERT_EQ(list[model.size() / 2], model[model.size() / 2]);
      }
      ASSERT_EQ(as_vector(before), model_before) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace editor

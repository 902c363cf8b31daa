/*
 * Checks how entry_hint picks the entry. When the Enter card links to a card in the list, that
 * card's resource id comes back whatever its sign, even an Exit card's -10. Otherwise the first
 * card in list order with a resource id wins, with negative ids passed over. It falls back to 0
 * when no card has one, as for the empty graph.
 */
#include "main/entry_hint.hpp"

#include <gtest/gtest.h>

#include "card_builders.hpp"

namespace editor {
namespace {

using namespace testing_support;

TEST(EntryHint, FromTheEnterLinkElseTheFirstCardWithAResourceId) {
  struct Case {
    const char* name;
    std::vector<GraphNode> cards;
    std::int64_t hint;
  } cases[] = {
      {"linked content card", {enter_card(2), say_card(1, 2), say_card(2, 4)}, 4},
      {"unlinked", {enter_card(), exit_card(1), say_card(2, 2), say_card(3, 5)}, 2},
      {"no card with a resource id", {enter_card(), exit_card(1), say_card(2, -3)}, 0},
      {"empty graph", {}, 0},
      {"linked straight to an Exit card", {enter_card(1), exit_card(1, -10), say_card(2, 3)}, -10},
      {"linked to an unsaved card", {enter_card(2), say_card(1, 8), say_card(2, -4)}, -4},
      {"link names no card", {enter_card(9), say_card(1, 8)}, 8},
      {"no Enter card", {say_card(1, -2), say_card(2, 6)}, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(entry_hint(c.cards), c.hint) << c.name;
}

}  // namespace
}  // namespace editor

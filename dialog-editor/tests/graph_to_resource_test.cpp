/*
 * Tests how graph_to_resource turns the canvas card list into a saved resource. It covers which
 * cards become nodes, how the entry is chosen against the hint, how links map to resource ids, how
 * choice lists are cut to their texts, and how bodies and sizes carry into node data and meta.
 * Enter and Exit cards, and cards whose resource id is negative, produce no node.
 */
#include "main/graph_to_resource.hpp"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "card_builders.hpp"

namespace editor {
namespace {

using namespace testing_support;

// std::get throws if the node is not a Say, so it is only used on resources saved from Say cards.
std::optional<std::int64_t> saved_next(const common::DialogNode& node) {
  return std::get<common::Say>(node.data).next;
}

TEST(GraphToResource, OnlyEnterAndExitGiveNoNodesAndTheHint) {
  const auto resource = graph_to_resource({enter_card(), exit_card(1)}, 0);
  EXPECT_EQ(resource, (common::DialogResource{-1, 0, {}}));
}

// A link from Enter sets the entry only when it names a saved card; an Exit target, an unsaved
// card, a missing card or an absent Enter card all fall back to the hint 77.
TEST(GraphToResource, EntryIsTheHintUnlessEnterNamesASavedCard) {
  struct Case {
    const char* name;
    std::vector<GraphNode> cards;
    std::int64_t entry;
  } cases[] = {
      {"saved target", {enter_card(2), say_card(1, 3), say_card(2, 4)}, 4},
      {"unconnected", {enter_card(), say_card(1, 3)}, 77},
      {"into an Exit card", {enter_card(1), exit_card(1, -10), say_card(2, 3)}, 77},
      {"into an unsaved card", {enter_card(1), say_card(1, -3), say_card(2, 3)}, 77},
      {"into a missing card", {enter_card(9), say_card(1, 3)}, 77},
      {"no Enter card", {say_card(1, 3)}, 77},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(graph_to_resource(c.cards, 77).entry_node_id, c.entry) << c.name;
  }
}

TEST(GraphToResource, LinkRuleForNodeNext) {
  const std::vector<GraphNode> cards = {
      enter_card(1),      say_card(1, 0, 5),  say_card(2, 1),
      say_card(3, 2, 4),  say_card(4, 7, 0),  say_card(5, 8, 6),
      say_card(6, -4, 1), say_card(7, 9, 42), exit_card(8, -10),
  };
  // Card 1 -> card 5 (resource id 8), card 2 unconnected, card 3 -> card 4 (id 7),
  // card 4 -> Enter, card 5 -> an unsaved card, card 7 -> a missing card.
  const auto resource = graph_to_resource(cards, 0);
  // Six of the seven Say cards are saved; card 6, with resource id -4, is dropped, and nodes
  // follow the list order, so index 5 is card 7.
  ASSERT_EQ(resource.nodes.size(), 6u);
  EXPECT_EQ(saved_next(resource.nodes[0]), 8);
  EXPECT_EQ(saved_next(resource.nodes[1]), std::nullopt);
  EXPECT_EQ(saved_next(resource.nodes[2]), 7);
  EXPECT_EQ(saved_next(resource.nodes[3]), std::nullopt);
  EXPECT_EQ(saved_next(resource.nodes[4]), std::nullopt);
  EXPECT_EQ(saved_next(resource.nodes[5]), std::nullopt);

  auto into_exit = cards;
  // Index 2 is card 2, the unconnected one; pointing it at the Exit card makes its saved next the
  // end sentinel rather than a node id.
  into_exit[2].next_node = 8;
  EXPECT_EQ(saved_next(graph_to_resource(into_exit, 0).nodes[1]), common::kEndSentinel);
}

// The card has three texts but one slot and one requirement: the first choice gets both, its slot
// to the Exit card saving as -1, and the other two get neither.
TEST(GraphToResource, ChoicesFollowTheTextsAgainstShorterSlotsAndRequirements) {
  const common::DialogRequirement stage = common::QuestStage{3, 2147483647};
  const content::Choose body{{"a", "b", "c"}, {stage}};
  const std::vector<GraphNode> cards = {enter_card(1), choose_card(1, 5, body, {2}),
                                        exit_card(2, -10)};
  const auto resource = graph_to_resource(cards, 0);
  ASSERT_EQ(resource.nodes.size(), 1u);
  EXPECT_EQ(
      std::get<common::Choose>(resource.nodes[0].data).choose,
      (std::vector<common::DialogChoice>{
          {"a", -1, stage}, {"b", std::nullopt, std::nullopt}, {"c", std::nullopt, std::nullopt}}));

  // Slots and requirements beyond the texts are ignored.
  const content::Choose one{{"only"}, {std::nullopt, stage}};
  const auto longer = graph_to_resource({choose_card(1, 5, one, {2, 2, 2}), exit_card(2)}, 5);
  EXPECT_EQ(std::get<common::Choose>(longer.nodes[0].data).choose,
            (std::vector<common::DialogChoice>{{"only", -1, std::nullopt}}));
}

// The expected metas place builder card n at (10 × n, 20 × n). Width and height are saved only
// where the card set them. The unlinked Script saves next as empty, while the ScriptRes linked to
// the Exit card saves -1.
TEST(GraphToResource, EveryBodyKindAndItsMeta) {
  std::vector<GraphNode> cards = {
      card(1, 1, content::RandomSay{{"x", "y"}}, 3),
      card(2, 2, content::Script{"go()"}),
      card(3, 3, content::ScriptRes{"door"}, 4),
      exit_card(4, -10),
  };
  cards[0].width = 300.0;
  cards[1].width = 10.0;
  cards[1].height = 20.0;
  const auto resource = graph_to_resource(cards, 1);
  EXPECT_EQ(
      resource.nodes,
      (std::vector<common::DialogNode>{
          {1, common::SayRandom{{"x", "y"}, 3}, common::NodeMeta{10, 20, 300.0, std::nullopt}},
          {2, common::Script{"go()", std::nullopt}, common::NodeMeta{20, 40, 10.0, 20.0}},
          {3, common::ScriptResource{"door", -1},
           common::NodeMeta{30, 60, std::nullopt, std::nullopt}},
      }));
}

TEST(GraphToResource, NodesFollowTheCanvasListOrder) {
  // A card raised to the top sits at the end of the list and is saved last.
  const auto resource =
      graph_to_resource({say_card(2, 6), enter_card(1), say_card(1, 4), exit_card(3)}, 0);
  ASSERT_EQ(resource.nodes.size(), 2u);
  EXPECT_EQ(resource.nodes[0].id, 6);
  EXPECT_EQ(resource.nodes[1].id, 4);
  EXPECT_EQ(resource.entry_node_id, 4);
}

}  // namespace
}  // namespace editor

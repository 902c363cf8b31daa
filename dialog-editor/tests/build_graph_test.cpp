/*
 * Checks build_graph on small resources. It covers which cards are made (Enter, one per node, an
 * Exit per end link or a default Exit), where the layout places them, and how cards link. It also
 * covers the missing-entry warning, the next-id counters and the lines printed to standard output.
 * Cards are compared by graph id, original id and position, the parts the layout decides.
 */
#include "components/canvas/layout/build_graph.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "resource_builders.hpp"

namespace editor {
namespace {

using namespace testing_support;

struct Build {
  BuiltGraph graph;
  std::string output;
};

// Captures only standard output, which is where the missing-target warning and the completion line
// appear.
Build build_capturing(const common::DialogResource& resource) {
  ::testing::internal::CaptureStdout();
  BuiltGraph graph = build_graph(resource);
  return {std::move(graph), ::testing::internal::GetCapturedStdout()};
}

// Each card as (graph id, original id, x, y), the part of a card the layout decides.
struct Placed {
  std::uint64_t id;
  std::int64_t original_id;
  double x;
  double y;
  bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "{" << p.id << ", " << p.original_id << ", " << p.x << ", " << p.y << "}";
}

std::vector<Placed> placed(const BuiltGraph& graph) {
  std::vector<Placed> cards;
  for (const auto& card : graph.nodes) cards.push_back({card.id, card.original_id, card.x, card.y});
  return cards;
}

TEST(BuildGraph, BlankResourceGivesEnterAndDefaultExit) {
  const Build build = build_capturing(resource_of(0, {}));
  // Enter sits at x -120, columns are 280 apart (160, 440, 720, 1000), and rows start at y 160.
  // With no nodes, the default Exit (original id -2) takes the column after depth 0.
  EXPECT_EQ(placed(build.graph), (std::vector<Placed>{{0, -1, -120, 160}, {1, -2, 440, 160}}));
  EXPECT_EQ(build.graph.nodes[0].kind, NodeKind::Enter);
  EXPECT_EQ(build.graph.nodes[0].title, "Enter");
  EXPECT_FALSE(build.graph.nodes[0].next_node);
  EXPECT_EQ(build.graph.nodes[1].kind, NodeKind::Exit);
  EXPECT_EQ(build.graph.nodes[1].title, "Exit");
  EXPECT_EQ(build.graph.warning,
            "Entry node ID 0 was missing and no nodes exist to select as a fallback.");
  EXPECT_EQ(build.graph.next_id, 2u);
  EXPECT_EQ(build.graph.next_node_id, 0);
  EXPECT_EQ(build.output,
            "Warning: Could not find target node with ID 0 to connect Enter node\n"
            "Canvas: graph build complete (nodes=2)\n");
}

TEST(BuildGraph, DepthColumnsEndLinkExitAndUnreachedColumn) {
  // Nodes 1 and 2 are at depths 0 and 1. Node 2's end link (-1) gets its own Exit card with
  // original id -10 at depth 2. Node 3, which nothing reaches, goes one column later, at 1000.
  const Build build =
      build_capturing(resource_of(1, {say_node(1, 2), say_node(2, -1), say_node(3)}));
  const BuiltGraph& graph = build.graph;
  EXPECT_EQ(placed(graph), (std::vector<Placed>{{0, -1, -120, 160},
                                                {1, 1, 160, 160},
                                                {2, 2, 440, 160},
                                                {3, -10, 720, 160},
                                                {4, 3, 1000, 160}}));
  EXPECT_EQ(graph.nodes[0].next_node, 1u);
  EXPECT_EQ(graph.nodes[1].next_node, 2u);
  EXPECT_EQ(graph.nodes[2].next_node, 3u);
  EXPECT_FALSE(graph.nodes[3].next_node);
  EXPECT_FALSE(graph.nodes[4].next_node);
  EXPECT_EQ(graph.nodes[1].title, "Say #1");
  EXPECT_EQ(graph.nodes[3].title, "Exit");
  EXPECT_EQ(graph.nodes[1].content, NodeContent(content::Say{{"line 1"}}));
  EXPECT_FALSE(graph.warning);
  // next_id counts the five cards made; next_node_id is one above the highest node id, 3.
  EXPECT_EQ(graph.next_id, 5u);
  EXPECT_EQ(graph.next_node_id, 4);
  EXPECT_EQ(build.output, "Canvas: graph build complete (nodes=5)\n");
}

TEST(BuildGraph, RowsCountNodesWithAPositionToo) {
  // The fields are x, y, width and an absent height, as the assertions on card 2 below confirm.
  const common::NodeMeta pinned{-33.5, 7.25, 300.0, std::nullopt};
  const Build build = build_capturing(resource_of(
      1, {choose_node(1, {choice("a", 2), choice("b", 3)}), say_node(2, {}, pinned), say_node(3)}));
  const auto cards = placed(build.graph);
  EXPECT_EQ(cards[2], (Placed{2, 2, -33.5, 7.25}));
  // Node 3 shares depth 1 with the pinned node 2 and still goes to the second row, y 340, because
  // the pinned card takes up the first row.
  EXPECT_EQ(cards[3], (Placed{3, 3, 440, 340}));
  EXPECT_EQ(build.graph.nodes[2].width, 300.0);
  EXPECT_FALSE(build.graph.nodes[2].height);
  // No end link anywhere: the default Exit goes one column past the deepest group.
  EXPECT_EQ(cards[4], (Placed{4, -2, 720, 160}));
}

TEST(BuildGraph, ChooseEndLinksEachGetAnExitAtTheSamePoint) {
  // Each choice with an end link gets its own Exit card (-10 and -11), both at depth 1 next to
  // node 7, and node 7's end link adds -12 at depth 2. The second choice's requirement is kept in
  // the card's content.
  const common::DialogRequirement flag = common::QuestFlag{"met", true};
  const Build build = build_capturing(resource_of(
      1,
      {choose_node(1, {choice("a", -1), choice("b", -1, flag), choice("c", 7)}), say_node(7, -1)}));
  const BuiltGraph& graph = build.graph;
  EXPECT_EQ(placed(graph), (std::vector<Placed>{{0, -1, -120, 160},
                                                {1, 1, 160, 160},
                                                {2, -10, 440, 160},
                                                {3, -11, 440, 160},
                                                {4, 7, 440, 160},
                                                {5, -12, 720, 160}}));
  // A choose card links through choice_outputs, one entry per choice in order, and leaves
  // next_node empty.
  EXPECT_EQ(graph.nodes[1].choice_outputs, (std::vector<std::optional<std::uint64_t>>{2, 3, 4}));
  EXPECT_FALSE(graph.nodes[1].next_node);
  EXPECT_EQ(graph.nodes[1].content,
            NodeContent(content::Choose{{"a", "b", "c"}, {std::nullopt, flag, std::nullopt}}));
  EXPECT_EQ(graph.nodes[4].next_node, 5u);
}

TEST(BuildGraph, LinkToMissingNodeStaysUnconnectedSilently) {
  const Build build = build_capturing(resource_of(1, {say_node(1, 99)}));
  EXPECT_FALSE(build.graph.nodes[1].next_node);
  EXPECT_EQ(build.output, "Canvas: graph build complete (nodes=3)\n");
  // 99 takes depth 1, so the unreached column would be 2; the default Exit follows depth 0.
  EXPECT_EQ(build.graph.nodes[2].x, 440);
}

TEST(BuildGraph, MissingEntryFallsBackToSmallestId) {
  const Build build = build_capturing(resource_of(5, {say_node(8), say_node(3, 8)}));
  const BuiltGraph& graph = build.graph;
  EXPECT_EQ(graph.warning,
            "Entry node ID 5 was missing. Using node 3 as the entry node; save to repair.");
  // The walk starts at 3, so 3 comes first and 8 is one column further.
  EXPECT_EQ(placed(graph)[1], (Placed{1, 3, 160, 160}));
  EXPECT_EQ(placed(graph)[2], (Placed{2, 8, 440, 160}));
  EXPECT_EQ(graph.nodes[0].next_node, 1u);
  EXPECT_EQ(build.output, "Canvas: graph build complete (nodes=4)\n");
}

TEST(BuildGraph, NodesLinkedOnlyFromUnreachedNodesShareTheirColumn) {
  const Build build =
      build_capturing(resource_of(1, {say_node(1), say_node(5, 6), say_node(6), say_node(4, 6)}));
  const auto cards = placed(build.graph);
  EXPECT_EQ(cards[2], (Placed{2, 5, 440, 160}));
  EXPECT_EQ(cards[3], (Placed{3, 6, 440, 340}));
  EXPECT_EQ(cards[4], (Placed{4, 4, 440, 520}));
  EXPECT_EQ(build.graph.nodes[2].next_node, 3u);
  EXPECT_EQ(build.graph.nodes[4].next_node, 3u);
}

TEST(BuildGraph, NextNodeIdIsOneAboveTheHighestId) {
  struct Case {
    std::vector<std::int64_t> ids;
    std::int64_t next;
  } cases[] = {
      {{4, 9, 2}, 10},
      {{-3}, -2},
      {{0}, 1},
      // Stays at the top of the range instead of wrapping to a negative id.
      {{std::numeric_limits<std::int64_t>::max()}, std::numeric_limits<std::int64_t>::max()}};
  // Each case uses its first id as the entry, so the build has a real entry node.
  for (const auto& c : cases) {
    std::vector<common::DialogNode> nodes;
    for (auto id : c.ids) nodes.push_back(say_node(id));
    EXPECT_EQ(build_capturing(resource_of(c.ids.front(), nodes)).graph.next_node_id, c.next);
  }
}

TEST(BuildGraph, NegativeNodeIdIsLaidOutButNotLinkedFrom) {
  // The negative id gets the title "Say (new)" and its link to 4 is not followed, yet Enter still
  // links to it, and node 4 is still placed at x 440.
  const Build build = build_capturing(resource_of(-3, {say_node(-3, 4), say_node(4)}));
  const BuiltGraph& graph = build.graph;
  EXPECT_EQ(graph.nodes[1].title, "Say (new)");
  EXPECT_FALSE(graph.nodes[1].next_node);
  EXPECT_EQ(graph.nodes[0].next_node, 1u);
  EXPECT_EQ(placed(graph)[2], (Placed{2, 4, 440, 160}));
}

TEST(BuildGraph, DuplicateIdsLinkToTheLaterCardAndReadTheFirstBody) {
  // The id map keeps the later card; links are read from the first node with the id.
  const Build build =
      build_capturing(resource_of(1, {say_node(1, 2), say_node(2, 1), say_node(2)}));
  const BuiltGraph& graph = build.graph;
  ASSERT_EQ(graph.nodes.size(), 5u);
  // Node 1 links to id 2, which maps to the later card 3. The first card with id 2 links back to
  // 1, and so does card 3, whose links come from that first body.
  EXPECT_EQ(graph.nodes[1].next_node, 3u);
  EXPECT_EQ(graph.nodes[2].next_node, 1u);
  EXPECT_EQ(graph.nodes[3].next_node, 1u);
}

}  // namespace
}  // namespace editor

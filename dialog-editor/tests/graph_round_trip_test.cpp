// A valid resource laid out as a graph and saved back is the same resource, with every node's
// meta holding its laid-out position and the sizes from the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>

#include "components/canvas/layout/build_graph.hpp"
#include "main/entry_hint.hpp"
#include "main/graph_to_resource.hpp"
#include "main/validate_resource.hpp"
#include "valid_resource_generator.hpp"

namespace editor {
namespace {

std::vector<common::DialogNode> sorted_by_id(std::vector<common::DialogNode> nodes) {
  std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return nodes;
}

// What the save should give back for `original`, given where the build put its card.
std::vector<common::DialogNode> expected_nodes(const common::DialogResource& original,
                                               const BuiltGraph& graph) {
  std::unordered_map<std::int64_t, const GraphNode*> cards;
  for (const auto& card : graph.nodes) cards.emplace(card.original_id, &card);
  std::vector<common::DialogNode> nodes = original.nodes;
  for (auto& node : nodes) {
    const GraphNode& card = *cards.at(node.id);
    common::NodeMeta meta{card.x, card.y, std::nullopt, std::nullopt};
    if (node.meta) {
      meta.width = node.meta->width;
      meta.height = node.meta->height;
    }
    node.meta = meta;
  }
  return sorted_by_id(std::move(nodes));
}

TEST(GraphRoundTrip, ValidResourcesComeBackWithLaidOutPositions) {
  testing_support::ValidResourceGenerator generator(20240611);
  for (int round = 0; round < 400; ++round) {
    const common::DialogResource original = generator.next(round < 200 ? 6 : 40);
    ASSERT_TRUE(validate_resource(original)) << "round " << round;

    ::testing::internal::CaptureStdout();
    const BuiltGraph graph = build_graph(original);
    ::testing::internal::GetCapturedStdout();
    const common::DialogResource saved = graph_to_resource(graph.nodes, entry_hint(graph.nodes));

    ASSERT_EQ(saved.entry_node_id, original.entry_node_id) << "round " << round;
    ASSERT_EQ(sorted_by_id(saved.nodes), expected_nodes(original, graph)) << "round " << round;
    ASSERT_FALSE(graph.warning) << "round " << round;
    ASSERT_TRUE(validate_resource(saved)) << "round " << round;
  }
}

}  // namespace
}  // namespace editor

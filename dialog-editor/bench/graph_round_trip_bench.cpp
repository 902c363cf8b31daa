// Opening and saving large resources: the graph build, and the conversion back with the TOML
// serialisation. Both should grow linearly with the node count.

#include <benchmark/benchmark.h>


#include "components/canvas/layout/build_graph.hpp"
#include "main/entry_hint.hpp"
#include "main/graph_to_resource.hpp"
#include "quiet_stdout.hpp"
#include "toml_writer.hpp"

namespace {

// A mostly linear conversation with a choice every fourth node that jumps ahead, ends, or goes
// on; every fifth node carries a position of its own.
common::DialogResource large_resource(std::int64_t count) {
  common::DialogResource resource;
  resource.id = 7;
  resource.entry_node_id = 0;
  resource.nodes.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t next = i + 1 < count ? i + 1 : common::kEndSentinel;
    common::DialogNode node;
    node.id = i;
    if (i % 4 == 3) {
      node.data = common::Choose{{{"Go on", next, std::nullopt},
                                  {"Jump", (i * 7 + 3) % count, common::QuestFlag{"seen", true}},
                                  {"Leave", common::kEndSentinel, common::QuestStage{4, 2}}}};
    } else {
      node.data = common::Say{{"Line " + std::to_string(i), "And another."}, next};
    }
    if (i % 5 == 0) node.meta = common::NodeMeta{static_cast<double>(i) * 1.5, 80.25, 240.0, {}};
    resource.nodes.push_back(std::move(node));
  }
  return resource;
}

using bench::QuietStdout;

void BM_BuildGraph(benchmark::State& state) {
  const auto resource = large_resource(state.range(0));
  QuietStdout quiet;
  for (auto _ : state) {
    auto graph = editor::build_graph(resource);
    benchmark::DoNotOptimize(graph.nodes.data());
  }
  state.SetComplexityN(state.range(0));
}

void BM_GraphToResourceAndToml(benchmark::State& state) {
  const auto resource = large_resource(state.range(0));
  std::vector<editor::GraphNode> cards;
  {
    QuietStdout quiet;
    cards = editor::build_graph(resource).nodes;
  }
  for (auto _ : state) {
    auto saved = editor::graph_to_resource(cards, editor::entry_hint(cards));
    auto text = common::dialog_resource_to_toml(saved);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetComplexityN(state.range(0));
}

void node_counts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1'000)
      ->Arg(10'000)
      ->Arg(100'000)
      ->Unit(benchmark::kMillisecond)
      ->Complexity(benchmark::oN);
}

BENCHMARK(BM_BuildGraph)->Apply(node_counts);
BENCHMARK(BM_GraphToResourceAndToml)->Apply(node_counts);

}  // namespace

BENCHMARK_MAIN();

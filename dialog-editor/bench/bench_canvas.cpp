/*
 * Sets up the canvas the way the benchmarks run it. Root creates the resource and version signals,
 * keeps them in the caller's BenchRoot, and passes their values to the canvas together with a
 * callback. That callback moves each reported card list into root->graph. linked_resource builds
 * the cards that a driver later sets into those signals.
 */
#include "bench_canvas.hpp"

#include <string>

#include "components/canvas/component/canvas.hpp"
#include "main/app_head_links.hpp"

namespace bench {

ui::Element Root(const RootProps& props) {
  BenchRoot* root = props.root;
  root->resource = ui::use_signal(std::optional<common::DialogResource>{});
  root->version = ui::use_signal(std::uint64_t{0});
  return ui::fragment(
      editor::app_head_links(),
      ui::component(&editor::Canvas, editor::CanvasProps{root->resource.get(),
                                                         [root](editor::CardList nodes) {
                                                           root->graph = std::move(nodes);
                                                         },
                                                         root->version.get()}));
}

common::DialogResource linked_resource(int cards) {
  common::DialogResource resource{-1, 0, {}};
  for (int i = 0; i < cards; ++i) {
    // Cards sit on a 40-column grid, 280 apart across and 180 apart down; card 85 lands at x 1400,
    // y 360.
    const double x = (i % 40) * 280.0;
    const double y = (i / 40) * 180.0;
    const std::optional<std::int64_t> next =
        i + 1 < cards ? std::optional<std::int64_t>(i + 1) : std::nullopt;
    if (i % 5 == 4) {
      common::Choose choose;
      choose.choose.push_back({"Go on", next, std::nullopt});
      // Here i is at least 4, so Back never points below card 0.
      choose.choose.push_back({"Back", std::optional<std::int64_t>(i - 1), std::nullopt});
      resource.nodes.push_back({i, choose, common::NodeMeta{x, y, {}, {}}});
    } else {
      resource.nodes.push_back({i, common::Say{{"Line of card " + std::to_string(i)}, next},
                                common::NodeMeta{x, y, {}, {}}});
    }
  }
  return resource;
}

}  // namespace bench

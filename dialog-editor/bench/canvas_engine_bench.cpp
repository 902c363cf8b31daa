// The engine benchmark on the editor's own canvas: a card dragged by its title in WebKitGTK in
// the desktop host under Xvfb, with the shipped stylesheets, beside the engine's floor.
// Usage: canvas_engine_bench [CARDS...]   (default 500 2000)
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_canvas.hpp"
#include "site_files.hpp"
#include "webkit_drag_harness.hpp"

int main(int argc, char** argv) {
  std::string stamps;
  if (!bench::start_webkit_bench(stamps)) return 1;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {500, 2000};
  const ui::SiteDirs site{ui::page_dir_beside_program(), EDITOR_ASSETS_DIR};
  // The second card of the first row: in view, with room to move right and down.
  const std::string find_card =
      "[...document.querySelectorAll('.node')].find("
      "n => n.querySelector('.node-title').textContent === 'Say #1')";
  for (int cards : counts) {
    // A fresh root for each program the harness starts.
    std::unique_ptr<bench::BenchRoot> root;
    const auto make_canvas = [&root] {
      root = std::make_unique<bench::BenchRoot>();
      return ui::component(&bench::Root, bench::RootProps{root.get()});
    };
    char label[64];
    std::snprintf(label, sizeof label, "canvas    %5d cards", cards);
    bench::run_webkit_drag(make_canvas, {label, site, find_card, stamps, [&root, cards] {
                                           root->resource.set(bench::linked_resource(cards));
                                           root->version.set(1);
                                         }});
  }
  return 0;
}

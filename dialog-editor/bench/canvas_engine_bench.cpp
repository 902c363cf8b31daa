// The engine benchmark on the editor's own canvas: a card dragged by its title in WebKitGTK in
// the desktop host under Xvfb, with the shipped stylesheets, beside its floor: the board of
// plain cards (ui/gtk/bench/board.cpp) with as many cards, dragged the same way in the same run.
// Usage: canvas_engine_bench [CARDS...]   (default 500 2000)
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_canvas.hpp"
#include "board.hpp"
#include "site_files.hpp"
#include "webkit_drag_harness.hpp"

int main(int argc, char** argv) {
  std::string stamps;
  if (!bench::start_webkit_bench(stamps)) return 1;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {500, 2000};
  const ui::SiteDirs canvas_site{ui::page_dir_beside_program(), EDITOR_ASSETS_DIR};
  const ui::SiteDirs board_site{ui::page_dir_beside_program(), ui::page_dir_beside_program()};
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
    const bench::DragSetup canvas{"", canvas_site, find_card, stamps, [&root, cards] {
                                    root->resource.set(bench::linked_resource(cards));
                                    root->version.set(1);
                                  }};
    const bench::DragSetup board{"", board_site, "document.querySelector('#card-5')", stamps};
    for (const bench::Pattern& pattern : bench::drag_patterns()) {
      if (bench::skipped(pattern)) continue;
      double canvas_cxx = 0, board_cxx = 0;
      const bench::Figures on_canvas =
          bench::measure_webkit_drag(make_canvas, canvas, false, pattern, &canvas_cxx);
      const bench::Figures on_board = bench::measure_webkit_drag(
          [cards] { return bench::board(cards); }, board, false, pattern, &board_cxx);
      std::printf("canvas    %5d cards  canvas   %-24s %s; C++ per move, median %.2f ms\n", cards,
                  pattern.name, bench::describe(on_canvas).c_str(), canvas_cxx);
      std::printf("canvas    %5d cards  board    %-24s %s; C++ per move, median %.2f ms\n", cards,
                  pattern.name, bench::describe(on_board).c_str(), board_cxx);
      std::printf(
          "canvas    %5d cards  ratio    %-24s input->frame canvas/board median %.2fx, mid-mean "
          "%.2fx\n",
          cards, pattern.name, on_canvas.to_frame_median / on_board.to_frame_median,
          on_canvas.to_frame_mid_mean / on_board.to_frame_mid_mean);
      std::fflush(stdout);
    }
  }
  return 0;
}

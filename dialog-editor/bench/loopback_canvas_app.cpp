// The editor's canvas on a resource of linked cards behind the loopback host, for the Chromium
// drag benchmark: prints the URL, serves until its input closes.
// Usage: loopback_canvas_app CARDS
#include <cstdlib>
#include <iostream>

#include "bench_canvas.hpp"
#include "runtime.hpp"
#include "serve_until_input_ends.hpp"
#include "site_files.hpp"

int main(int argc, char** argv) {
  const int cards = argc > 1 ? std::atoi(argv[1]) : 500;
  // The canvas's log lines would stand before the URL the driver reads from the first line.
  std::cout.setstate(std::ios::badbit);
  bench::BenchRoot root;
  ui::Runtime runtime;
  runtime.mount(ui::component(&bench::Root, bench::RootProps{&root}));
  runtime.run_guarded([&] {
    root.resource.set(bench::linked_resource(cards));
    root.version.set(1);
  });
  ui::LoopbackOptions options;
  options.site = {ui::page_dir_beside_program(), EDITOR_ASSETS_DIR};
  return ui::serve_until_input_ends(runtime, options);
}

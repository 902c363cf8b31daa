// The benchmark board behind the loopback host, for Chromium: prints the URL, serves until
// its input closes. Usage: loopback_board_app CARDS
#include <cstdlib>

#include "board.hpp"
#include "runtime.hpp"
#include "serve_until_input_ends.hpp"

int main(int argc, char** argv) {
  const int cards = argc > 1 ? std::atoi(argv[1]) : 500;
  ui::Runtime runtime;
  runtime.mount(bench::board(cards));
  ui::LoopbackOptions options;
  options.site = {ui::page_dir_beside_program(), ui::page_dir_beside_program()};
  return ui::serve_until_input_ends(runtime, options);
}

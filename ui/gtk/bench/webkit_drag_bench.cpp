// The engine benchmark on the board of plain cards: a card dragged by its title in WebKitGTK.
// Usage: webkit_drag_bench [CARDS...]   (default 500 2000)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board.hpp"
#include "site_files.hpp"
#include "webkit_drag_harness.hpp"

int main(int argc, char** argv) {
  std::string stamps;
  if (!bench::start_webkit_bench(stamps)) return 1;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {500, 2000};
  const ui::SiteDirs site{ui::page_dir_beside_program(), ui::page_dir_beside_program()};
  for (int cards : counts) {
    char label[64];
    std::snprintf(label, sizeof label, "webkitgtk %5d cards", cards);
    bench::run_webkit_drag([cards] { return bench::board(cards); },
                           {label, site, "document.querySelector('#card-5')", stamps});
  }
  return 0;
}

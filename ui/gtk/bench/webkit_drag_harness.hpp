#pragma once
// Drags a card in WebKitGTK in the desktop host under Xvfb, with real pointer motion (XTest
// from a thread of its own, as a user's mouse would come), and prints the page's figures
// beside the engine's floor (the same style change made by page script alone).
// For bisecting what a frame costs, in every page load before the drag: BENCH_CSS adds a style
// sheet, BENCH_JS runs a script and prints its value; BENCH_AFTER runs one after the drag and
// prints it; BENCH_SHOTS names a folder for a snapshot of each run; BENCH_ISOLATED skips the
// burst.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "element.hpp"
#include "site_files.hpp"
#include "stats.hpp"

namespace bench {

struct DragSetup {
  std::string label;      // printed before the figures, e.g. "webkitgtk  2000 cards"
  ui::SiteDirs site;      // the page and the assets its head links name
  std::string find_card;  // a page expression giving the card element to drag by its title
  std::string stamps;     // the instrumentation script
  std::function<void()> prepare = [] {};  // program code run once the root is mounted
};

struct Pattern {
  const char* name;
  std::chrono::microseconds gap;
  int moves;
  // Moves 50 ms apart would keep one phase against a 60 Hz frame clock for a whole run, so
  // each is put off by a different part of a frame (golden-ratio steps) to sample all phases.
  bool spread_over_frame;
};

// Isolated moves, then a burst.
const std::vector<Pattern>& drag_patterns();
// Whether BENCH_ISOLATED leaves the pattern out.
bool skipped(const Pattern& pattern);

// One drag of the root's card in a fresh program and view: through the runtime, or with
// `floor` by page script alone. Gives the page's figures and, through `cxx_move_ms`, the
// median time the runtime spent on a move.
Figures measure_webkit_drag(const std::function<ui::Element()>& make_root, const DragSetup& setup,
                            bool floor, const Pattern& pattern, double* cxx_move_ms = nullptr);

// Runs the root that `make_root` gives in a desktop host and drags its card: isolated moves and
// a burst, through the runtime and as the floor, each in a fresh program and view. Needs an X
// display and GTK initialised.
void run_webkit_drag(const std::function<ui::Element()>& make_root, const DragSetup& setup);

// Starts Xvfb and GTK and reads the stamps script; false (with a message) when either fails.
bool start_webkit_bench(std::string& stamps);

}  // namespace bench

// One pointer-move step of a card drag and of a pan on canvases of 100, 500 and 2,000 linked
// cards, through the headless host. Two figures per step:
//   "step"  the runtime's own work, from the message's arrival to its reply (handler, render,
//           diff, batch), as the desktop host's engine benchmark times it;
//   "+host" the same step as the headless host runs it, with its mirror applying the batch.
// Prints the median, 95th percentile and worst in microseconds, the components rendered per
// step and the bytes per batch.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench_canvas.hpp"
#include "headless/headless_host.hpp"
#include "step_timing.hpp"
#include "ui.hpp"

namespace {

using bench::BenchRoot;
using bench::Figures;
using bench::linked_resource;
using bench::Root;
using bench::RootProps;
using bench::StepFigures;

// Mouse moves on `target` to the points `at(i)`.
template <class At>
StepFigures measure_moves(ui::headless::HeadlessHost& host, ui::headless::El target, int steps,
                          At&& at) {
  std::vector<std::string> messages;
  messages.reserve(steps);
  for (int i = 0; i < steps; ++i) {
    messages.push_back(bench::event_message("mousemove", target.id, at(i).first, at(i).second));
  }
  return bench::measure_steps(host, std::move(messages));
}

void print(const char* what, int cards, const Figures& f) {
  std::printf(
      "%-16s %5d cards: median %8.1f us  p95 %8.1f us  worst %8.1f us  %4.1f renders/step  %6zu "
      "bytes/batch\n",
      what, cards, f.median, f.p95, f.worst, f.renders, f.bytes);
}

void run(int cards, int steps) {
  BenchRoot root;
  ui::headless::HeadlessHost host(ui::component(&Root, RootProps{&root}));
  // The canvas logs every press and release; keep the figures readable.
  bench::silence_stdout();
  host.runtime().run_guarded([&] {
    root.resource.set(linked_resource(cards));
    root.version.set(1);
  });
  host.run_until_idle();

  // Found once: finding by selector walks the whole mirror, which no page step does.
  const ui::headless::El container = host.get("#canvas-container");
  const auto nodes = host.find_all(".node");
  const auto title = host.find_all(nodes[nodes.size() / 2], ".node-title")[0];
  host.mouse_down(title, 500, 500);
  const StepFigures drag = measure_moves(host, container, steps, [](int i) {
    return std::pair{500 + (i % 100), 500 + (i % 37)};
  });
  const std::string drag_batch = host.last_batch();
  host.mouse_up(container, 0, 0);

  host.mouse_down(container, 100, 100);
  const StepFigures pan = measure_moves(host, container, steps, [](int i) {
    return std::pair{100 + (i % 50), 100 - (i % 23)};
  });
  host.mouse_up(container, 0, 0);
  bench::restore_stdout();
  if (getenv("CANVAS_BENCH_SHOW_BATCH") != nullptr) std::printf("%s\n", drag_batch.c_str());
  print("drag step", cards, drag.step);
  print("drag step +host", cards, drag.host);
  print("pan step", cards, pan.step);
  print("pan step +host", cards, pan.host);
}

}  // namespace

// Usage: canvas_bench [STEPS [CARDS...]]   (default 400 steps on 100, 500 and 2,000 cards)
int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
  std::vector<int> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {100, 500, 2000};
  for (int cards : counts) run(cards, steps);
  return 0;
}

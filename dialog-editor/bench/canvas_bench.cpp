// One pointer-move step of a card drag, one of a pan and one wheel step of a zoom on canvases
// of 10 to 10,000 linked cards, through the headless host. Two figures per step:
//   "step"  the runtime's own work, from the message's arrival to its reply (handler, render,
//           diff, batch), as the desktop host's engine benchmark times it;
//   "+host" the same step as the headless host runs it, with its mirror applying the batch.
// Prints the median, 95th percentile and worst in microseconds, the components rendered per
// step and the bytes per batch; then each count's pan and zoom steps beside the same step at
// the smallest count: a view step should cost what it brings onto the page, not what lies
// off it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench_canvas.hpp"
#include "headless/headless_host.hpp"
#include "quiet_stdout.hpp"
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

// Wheel events on `target` at the view's centre, with the vertical delta `delta(i)`.
StepFigures measure_wheel(ui::headless::HeadlessHost& host, ui::headless::El target, int steps,
                          double (*delta)(int)) {
  std::vector<std::string> messages;
  messages.reserve(steps);
  for (int i = 0; i < steps; ++i) {
    nlohmann::json message =
        nlohmann::json::parse(bench::event_message("wheel", target.id, 800, 600));
    message["deltaY"] = delta(i);
    messages.push_back(message.dump());
  }
  return bench::measure_steps(host, std::move(messages));
}

void print(const char* what, int cards, const Figures& f) {
  std::printf(
      "%-16s %5d cards: median %8.1f us  p95 %8.1f us  worst %8.1f us  %4.1f renders/step  %6zu "
      "bytes/batch\n",
      what, cards, f.median, f.p95, f.worst, f.renders, f.bytes);
}

struct ViewSteps {
  Figures pan;
  Figures zoom;
};

ViewSteps run(int cards, int steps) {
  BenchRoot root;
  ui::headless::HeadlessHost host(ui::component(&Root, RootProps{&root}));
  // The canvas logs every press and release; keep the figures readable.
  std::optional<bench::QuietStdout> quiet(std::in_place);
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

  // A steady pan to the left and up, as a user's: every so often it brings cards into view.
  host.mouse_down(container, 1500, 1100);
  const StepFigures pan = measure_moves(host, container, steps, [](int i) {
    return std::pair{1500 - 3 * (i + 1), 1100 - 2 * (i + 1)};
  });
  host.mouse_up(container, 0, 0);
  // Five steps in and five back out, again and again: 1.0 up to 1.5 and back, which brings no
  // card onto or off the page; then 1.0 down to 0.5 and back, which brings the cards that
  // stand in the wider view (their count is the renders per step).
  const StepFigures zoom =
      measure_wheel(host, container, steps, [](int i) { return i % 10 < 5 ? -1.0 : 1.0; });
  const StepFigures sweep =
      measure_wheel(host, container, steps, [](int i) { return i % 10 < 5 ? 1.0 : -1.0; });
  quiet.reset();
  if (getenv("CANVAS_BENCH_SHOW_BATCH") != nullptr) std::printf("%s\n", drag_batch.c_str());
  print("drag step", cards, drag.step);
  print("drag step +host", cards, drag.host);
  print("pan step", cards, pan.step);
  print("pan step +host", cards, pan.host);
  print("zoom step", cards, zoom.step);
  print("zoom step +host", cards, zoom.host);
  print("zoom out step", cards, sweep.step);
  print("zoom out +host", cards, sweep.host);
  return {pan.step, zoom.step};
}

void print_ratio(const char* what, int cards, int base_cards, const Figures& f,
                 const Figures& base) {
  std::printf("%-16s %5d cards / %d: median %.2fx  p95 %.2fx\n", what, cards, base_cards,
              f.median / base.median, f.p95 / base.p95);
}

}  // namespace

// Usage: canvas_bench [STEPS [CARDS...]]   (default 400 steps on 10, 500, 2,000 and 10,000
// cards)
int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
  std::vector<int> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {10, 500, 2000, 10000};
  std::vector<ViewSteps> view;
  for (int cards : counts) view.push_back(run(cards, steps));
  for (std::size_t i = 1; i < counts.size(); ++i) {
    print_ratio("pan step", counts[i], counts[0], view[i].pan, view[0].pan);
    print_ratio("zoom step", counts[i], counts[0], view[i].zoom, view[0].zoom);
  }
  return 0;
}

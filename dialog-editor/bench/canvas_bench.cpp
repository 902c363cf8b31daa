// One pointer-move step of a card drag and of a pan on canvases of 100, 500 and 2,000 linked
// cards, through the headless host. Two figures per step:
//   "step"  the runtime's own work, from the message's arrival to its reply (handler, render,
//           diff, batch), as the desktop host's engine benchmark times it;
//   "+host" the same step as the headless host runs it, with its mirror applying the batch.
// Prints the median, 95th percentile and worst in microseconds, the components rendered per
// step and the bytes per batch.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench_canvas.hpp"
#include "headless/headless_host.hpp"
#include "instance.hpp"
#include "ui.hpp"

namespace {

using bench::BenchRoot;
using bench::linked_resource;
using bench::Root;
using bench::RootProps;

using Clock = std::chrono::steady_clock;

struct Figures {
  double median = 0, p95 = 0, worst = 0;
  double renders = 0;
  std::size_t bytes = 0;
};

Figures summary(std::vector<double> times, std::uint64_t renders, std::size_t bytes) {
  std::sort(times.begin(), times.end());
  const std::size_t steps = times.size();
  Figures f;
  f.median = times[steps / 2];
  f.p95 = times[std::min(steps - 1, steps * 95 / 100)];
  f.worst = times.back();
  f.renders = static_cast<double>(renders) / static_cast<double>(steps);
  f.bytes = bytes / steps;
  return f;
}

struct StepFigures {
  Figures step;  // arrival to reply
  Figures host;  // with the mirror's work
};

// A mouse move on `target`, sent as the page sends it. The clock of the runtime's step stops
// when the reply is handed back; the mirror applies the reply's batches after that.
template <class At>
StepFigures measure_moves(ui::headless::HeadlessHost& host, ui::headless::El target, int steps,
                          At&& at) {
  std::vector<double> step_times, host_times;
  step_times.reserve(steps);
  host_times.reserve(steps);
  std::uint64_t renders = 0;
  std::size_t bytes = 0;
  for (int i = 0; i < steps; ++i) {
    const nlohmann::json message = {{"type", "mousemove"},
                                    {"target", target.id},
                                    {"clientX", at(i).first},
                                    {"clientY", at(i).second},
                                    {"button", 0},
                                    {"deltaY", 0},
                                    {"key", ""},
                                    {"ctrlKey", false},
                                    {"metaKey", false},
                                    {"shiftKey", false},
                                    {"altKey", false},
                                    {"value", ""},
                                    {"width", 0},
                                    {"height", 0}};
    std::string text = message.dump();
    const std::uint64_t renders_before = ui::detail::renders_started();
    const std::size_t bytes_before = host.bytes_received();
    Clock::time_point replied;
    std::string reply;
    const auto start = Clock::now();
    host.runtime().handle_message(std::move(text), [&](std::string r) {
      replied = Clock::now();
      reply = std::move(r);
    });
    host.take_reply(reply);
    host.run_until_idle();
    const auto done = Clock::now();
    step_times.push_back(std::chrono::duration<double, std::micro>(replied - start).count());
    host_times.push_back(std::chrono::duration<double, std::micro>(done - start).count());
    renders += ui::detail::renders_started() - renders_before;
    bytes += host.bytes_received() - bytes_before;
  }
  return {summary(step_times, renders, bytes), summary(host_times, renders, bytes)};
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
  std::cout.flush();
  const int saved_stdout = dup(1);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 1);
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
  std::cout.flush();
  dup2(saved_stdout, 1);
  close(devnull);
  close(saved_stdout);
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

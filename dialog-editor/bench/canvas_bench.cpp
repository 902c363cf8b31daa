// One pointer-move step of a card drag and of a pan on canvases of 100, 500 and 2,000 linked
// cards, through the headless host: handler, render, diff, batch (and the mirror applying it).
// Prints the median, 95th percentile and worst step in microseconds, the components rendered
// per step and the bytes per batch.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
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

struct Figures {
  double median = 0, p95 = 0, worst = 0;
  double renders = 0;
  std::size_t bytes = 0;
};

template <class Step>
Figures measure(ui::headless::HeadlessHost& host, int steps, Step&& step) {
  std::vector<double> times;
  times.reserve(steps);
  std::uint64_t renders = 0;
  std::size_t bytes = 0;
  for (int i = 0; i < steps; ++i) {
    const std::uint64_t renders_before = ui::detail::renders_started();
    const std::size_t bytes_before = host.bytes_received();
    const auto start = std::chrono::steady_clock::now();
    step(i);
    const auto done = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(done - start).count());
    renders += ui::detail::renders_started() - renders_before;
    bytes += host.bytes_received() - bytes_before;
  }
  std::sort(times.begin(), times.end());
  Figures f;
  f.median = times[times.size() / 2];
  f.p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
  f.worst = times.back();
  f.renders = static_cast<double>(renders) / steps;
  f.bytes = bytes / static_cast<std::size_t>(steps);
  return f;
}

void print(const char* what, int cards, const Figures& f) {
  std::printf(
      "%-10s %5d cards: median %8.1f us  p95 %8.1f us  worst %8.1f us  %4.1f renders/step  %6zu "
      "bytes/batch\n",
      what, cards, f.median, f.p95, f.worst, f.renders, f.bytes);
}

void run(int cards) {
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
  constexpr int kSteps = 400;

  // Found once: finding by selector walks the whole mirror, which no page step does.
  const ui::headless::El container = host.get("#canvas-container");
  const auto nodes = host.find_all(".node");
  const auto title = host.find_all(nodes[nodes.size() / 2], ".node-title")[0];
  host.mouse_down(title, 500, 500);
  const Figures drag = measure(
      host, kSteps, [&](int i) { host.mouse_move(container, 500 + (i % 100), 500 + (i % 37)); });
  const std::string drag_batch = host.last_batch();
  host.mouse_up(container, 0, 0);

  host.mouse_down(container, 100, 100);
  const Figures pan = measure(
      host, kSteps, [&](int i) { host.mouse_move(container, 100 + (i % 50), 100 - (i % 23)); });
  host.mouse_up(container, 0, 0);
  std::cout.flush();
  dup2(saved_stdout, 1);
  close(devnull);
  close(saved_stdout);
  if (getenv("CANVAS_BENCH_SHOW_BATCH") != nullptr) std::printf("%s\n", drag_batch.c_str());
  print("drag step", cards, drag);
  print("pan step", cards, pan);
}

}  // namespace

int main() {
  for (int cards : {100, 500, 2000}) run(cards);
  return 0;
}

// A keystroke into a Say line field and one step of a card drag, through `App` as the program
// runs it (every step reports the graph to App, which logs it and keeps it), on conversations
// of 10, 2,000 and 10,000 linked cards. Each figure is printed beside the same step at 10
// cards, measured in the same run, as a ratio.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_canvas.hpp"
#include "component.hpp"
#include "headless/headless_host.hpp"
#include "main/app.hpp"
#include "main/command_channel.hpp"
#include "quiet_stdout.hpp"
#include "step_timing.hpp"

namespace {

using bench::StepFigures;
using ui::headless::El;
using ui::headless::HeadlessHost;

struct Steps {
  int cards = 0;
  StepFigures keystroke;
  StepFigures drag;
};

void open_in_app(HeadlessHost& host, int cards) {
  const auto sender = editor::COMMAND_SENDER.copy();
  (void)sender->send(
      editor::AppCommand{editor::AppCommand::Open{"bench.toml", bench::linked_resource(cards)}});
  host.run_until_idle();
}

struct SayCard {
  El title;
  El field;  // its first line
};

// The Say card nearest the middle of the list.
SayCard middle_say_card(HeadlessHost& host) {
  const auto cards = host.find_all(".node");
  for (std::size_t i = cards.size() / 2; i < cards.size(); ++i) {
    const auto fields = host.find_all(cards[i], ".node-input-single");
    if (!fields.empty()) return {host.find_all(cards[i], ".node-title")[0], fields[0]};
  }
  std::fprintf(stderr, "no Say line field\n");
  std::exit(1);
}

Steps run(int cards, int steps) {
  editor::open_command_channel();
  Steps result{cards, {}, {}};
  {
    const bench::QuietStdout quiet;
    HeadlessHost host(ui::component(&editor::App));
    open_in_app(host, cards);
    const El container = host.get("#canvas-container");
    const SayCard say = middle_say_card(host);
    const El field = say.field;

    std::vector<std::string> typed;
    // A line of up to 40 more characters, typed again and again: every step changes it.
    const std::string line = host.value(field);
    std::string text = line;
    for (int i = 0; i < steps; ++i) {
      if (i % 40 == 0) text = line;
      text += static_cast<char>('a' + i % 26);
      typed.push_back(bench::event_message("input", field.id, 0, 0, text));
    }
    result.keystroke = bench::measure_steps(host, std::move(typed));

    host.mouse_down(say.title, 500, 500);
    std::vector<std::string> moves;
    for (int i = 0; i < steps; ++i) {
      moves.push_back(bench::event_message("mousemove", container.id, 500 + i % 100, 500 + i % 37));
    }
    result.drag = bench::measure_steps(host, std::move(moves));
    host.mouse_up(container, 0, 0);
  }
  return result;
}

void print(const char* what, int cards, const bench::Figures& f) {
  std::printf("%-10s %6d cards: median %8.1f us  p95 %8.1f us  %4.1f renders  %6zu bytes", what,
              cards, f.median, f.p95, f.renders, f.bytes);
}

void print_floor(const char* what, const bench::Figures& f) {
  print(what, 10, f);
  std::printf("   (the floor)\n");
}

void print_beside(const char* what, int cards, const bench::Figures& f, const bench::Figures& floor,
                  double limit) {
  print(what, cards, f);
  std::printf("   %5.2fx the floor (target <= %.0fx)\n", f.median / floor.median, limit);
}

}  // namespace

// Usage: app_step_bench [STEPS [CARDS...]]   (default 300 steps at 2,000 and 10,000 cards;
// the 10-card floor is always measured first)
int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  std::vector<int> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {2000, 10000};
  const Steps floor = run(10, steps);
  print_floor("keystroke", floor.keystroke.step);
  print_floor("drag step", floor.drag.step);
  for (int cards : counts) {
    const Steps s = run(cards, steps);
    const double limit = cards <= 2000 ? 3 : 6;
    print_beside("keystroke", cards, s.keystroke.step, floor.keystroke.step, limit);
    print_beside("drag step", cards, s.drag.step, floor.drag.step, limit);
  }
  return 0;
}

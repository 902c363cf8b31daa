// One step of a board of 1,000 cards (about ten elements each, memoised components) in
// which one card moves: to another place in the keyed list and to a new position. Prints
// the time per step for render, diff and serialisation, and the bytes sent to the page.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ui.hpp"

namespace {

using namespace ui::html;

// The defaulted equality compares every field, so a card whose x or y changed no longer equals its
// earlier copy.
struct Card {
  int id = 0;
  double x = 0;
  double y = 0;
  std::string title;
  std::vector<std::string> lines;
  bool operator==(const Card&) const = default;
};

// Equality looks only at the card, so two props with the same card but different callbacks compare
// equal; callbacks() hands the callback out as a tuple of references.
struct CardProps {
  Card card;
  ui::Callback<int> on_select;
  bool operator==(const CardProps& o) const { return card == o.card; }
  auto callbacks() const { return std::tie(on_select); }
};

// The click handler captures copies of the callback and the id, not p, so it does not depend on
// the props after this call returns.
ui::Element CardView(const CardProps& p) {
  const Card& c = p.card;
  auto select = p.on_select;
  const int id = c.id;
  return div()
      .cls("node")
      .style("left: " + std::to_string(c.x) + "px; top: " + std::to_string(c.y) + "px;")
      .on_click([select, id] { select(id); })(
          div().cls("node-input-port").on_mouse_down([](ui::Event& e) { e.stop_propagation(); }),
          div().cls("node-title node-title-say")(c.title),
          div().cls("node-content")(div().cls("node-say-content")(
              div().cls("node-content-header")("Lines (" + std::to_string(c.lines.size()) + ")"),
              ui::each(c.lines,
                       [](const std::string& line) {
                         // Each text line becomes one row holding a text input whose value is the
                         // line.
                         return div().cls("node-line-item")(
                             input().cls("node-input-single").attr("type", "text").value(line));
                       }),
              button().cls("node-add-button")("+ Add Line"))),
          div().cls("node-output-port"),
          div().cls("node-resize-handle").attr("title", "Drag to resize"));
}

struct BoardProps {
  ui::Signal<std::vector<Card>> cards;
  bool operator==(const BoardProps&) const = default;
};

// Each wrapper is keyed by the card's id, so a card that moves within the list keeps the same key
// wherever it lands.
ui::Element Board(const BoardProps& p) {
  auto selected = ui::use_signal(-1);
  ui::Callback<int> on_select([selected](int id) { selected.set(id); });
  return div().id("canvas-container")(
      div().cls("canvas-nodes-container")(ui::each(p.cards.get(), [&](const Card& c) {
        return div()
            .key(std::to_string(c.id))
            .cls("canvas-node-wrapper")(ui::component(&CardView, CardProps{c, on_select}));
      })));
}

// Counts occurrences of ["el" in a batch, resuming one character past each hit.
std::size_t count_elements(const std::string& batch) {
  std::size_t n = 0;
  for (auto at = batch.find("[\"el\""); at != std::string::npos; at = batch.find("[\"el\"", at + 1))
    ++n;
  return n;
}

}  // namespace

int main() {
  constexpr int kCards = 1000;
  constexpr int kSteps = 500;
  std::vector<Card> cards;
  // Lays cards on a grid 40 wide, 40 px apart across and 30 px down: card 85 sits at (200, 60),
  // and 1,000 cards make 25 rows.
  for (int i = 0; i < kCards; ++i) {
    cards.push_back({i,
                     40.0 * (i % 40),
                     30.0 * (i / 40),
                     "Say #" + std::to_string(i),
                     {"Hello there.", "Who goes?"}});
  }
  ui::Signal<std::vector<Card>> signal(cards);

  ui::Runtime runtime;
  std::size_t bytes = 0;
  std::size_t batches = 0;
  std::string last;
  // The sink adds up the bytes of every batch and keeps only the latest one.
  runtime.set_batch_sink([&](std::string batch) {
    bytes += batch.size();
    ++batches;
    last = std::move(batch);
  });
  auto start = std::chrono::steady_clock::now();
  runtime.mount(ui::component(&Board, BoardProps{signal}));
  const double mount_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The element count comes from the last batch the mount delivered, not from all of them.
  std::printf("mount: %d cards, %zu elements, %zu bytes, %.2f ms\n", kCards, count_elements(last),
              bytes, mount_ms);

  // Each step moves one card to the end of the list (a raise) and to a new position.
  bytes = 0;
  // Cleared so that the per-step figures leave out the mount's bytes.
  batches = 0;
  std::size_t largest = 0;
  double total_us = 0;
  double copy_us = 0;
  std::vector<double> step_us;
  for (int step = 0; step < kSteps; ++step) {
    // 37 and 1,000 share no factor, so the 500 steps pick 500 different indexes: step 30 gives
    // 1,110 mod 1,000 = 110. The index is into the list as reordered by earlier steps.
    const int from = (step * 37) % kCards;
    Card moved = cards[from];
    moved.x += 5;
    moved.y += 3;
    // Erasing and appending moves the card to the end, shifting every later card one place
    // forward.
    cards.erase(cards.begin() + from);
    cards.push_back(moved);
    // The difference from this value after the step gives that step's own byte count for the
    // largest-step figure.
    const std::size_t before = bytes;
    start = std::chrono::steady_clock::now();
    signal.set(cards);  // the copy into the cell is part of the step, as in a handler
    const auto copied = std::chrono::steady_clock::now();
    // The timed span covers both the signal write and this render, diff and serialisation; copy_us
    // separately holds the write's share.
    runtime.run_pending();
    const auto done = std::chrono::steady_clock::now();
    const double us = std::chrono::duration<double, std::micro>(done - start).count();
    copy_us += std::chrono::duration<double, std::micro>(copied - start).count();
    total_us += us;
    step_us.push_back(us);
    largest = std::max(largest, bytes - before);
  }
  // With 500 sorted steps the median is element 250 and the 95th percentile is element 475.
  std::sort(step_us.begin(), step_us.end());
  std::printf(
      "move one card: %.1f us per step on average, median %.1f, 95th percentile %.1f, "
      "worst %.1f (%d steps)\n",
      total_us / kSteps, step_us[kSteps / 2], step_us[kSteps * 95 / 100], step_us.back(), kSteps);
  std::printf("  of which the copy of the card list into its cell: %.1f us\n", copy_us / kSteps);
  // After the loop, last holds the batch of the final step.
  std::printf("bytes per step: %.1f on average, %zu at most; last batch: %s\n",
              static_cast<double>(bytes) / kSteps, largest, last.c_str());
  return 0;
}

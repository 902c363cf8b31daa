// One drag step (a mousemove message through the runtime moving one card) and one pan step
// (the same message changing the transform of the layer that holds the cards) on canvases of
// 100 to 10,000 cards with links. Each card is 14 elements with 2 fields and 2 callbacks.
//
// Two ways of writing the canvas run side by side: "each", every card wrapper and every line
// built and diffed on every render; "keyed list", unchanged items kept as they are. Prints
// per step: time (median, 95th percentile, worst), allocations, card components rendered
// and bytes of the reply that carries the step's batch.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "alloc_count.hpp"
#include "dom_mirror.hpp"
#include "selector.hpp"
#include "ui.hpp"

namespace {

using namespace ui::html;

// The string id serves as the key of the card's wrapper in both canvases.
struct Card {
  std::string id;
  double x = 0;
  double y = 0;
  std::string title;
  std::vector<std::string> lines;
  bool operator==(const Card&) const = default;
};

// Both ends are indexes into the model's card vector.
struct Link {
  std::size_t from;
  std::size_t to;
};

// segment_of builds the key from the two card ids, for example node_0-0-node_1.
struct Segment {
  std::string key;  // "from-port-to"
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Segment&) const = default;
};

// Incremented by each CardView call; run_steps zeroes it before each step, so it counts the card
// components rendered in that step.
int g_card_renders = 0;

// Equality compares only the card, so the callbacks rebuilt on each render do not on their own
// make the props differ.
struct CardProps {
  Card card;
  ui::Callback<std::string> on_select;
  ui::Callback<std::string, int, std::string> on_edit;
  bool operator==(const CardProps& o) const { return card == o.card; }
  auto callbacks() const { return std::tie(on_select, on_edit); }
};

// Truncates toward zero before formatting: 259.9 becomes 259px.
std::string px(double v) {
  return std::to_string(static_cast<int>(v)) + "px";
}

ui::Element CardView(const CardProps& p) {
  ++g_card_renders;
  const Card& c = p.card;
  // Captures c and p by reference; it is called only while building this element, before CardView
  // returns.
  auto line = [&](int index) {
    return div().cls("node-line-item")(
        input()
            .cls("node-input-single")
            .attr("type", "text")
            .value(c.lines[index])
            .on_input(
                [edit = p.on_edit, id = c.id, index](ui::Event& e) { edit(id, index, e.value); }));
  };
  return div()
      .cls("node")
      .style("left: " + px(c.x) + "; top: " + px(c.y) + ";")
      .on_mouse_down([select = p.on_select, id = c.id] { select(id); })(
          div().cls("node-input-port"), div().cls("node-title node-title-say")(c.title),
          div().cls("node-content")(div().cls("node-say-content")(
              div().cls("node-content-header")("Lines (2)"), line(0), line(1),
              button().cls("node-add-button")("+ Add Line"))),
          div().cls("node-output-port"),
          div().cls("node-resize-handle").attr("title", "Drag to resize"));
}

// std::to_string prints each coordinate with six decimals, so a move of any size changes the
// attribute text.
ui::Element line_of(const Segment& s) {
  return ui::svg::line()
      .cls("connection-line")
      .attr("x1", std::to_string(s.x1))
      .attr("y1", std::to_string(s.y1))
      .attr("x2", std::to_string(s.x2))
      .attr("y2", std::to_string(s.y2));
}

// Equality compares only the cards signal. links_of holds indexes into links for each card,
// dragged is an index into the cards, and pan_mode selects which branch on_move takes.
struct Model {
  ui::Signal<std::vector<Card>> cards;
  ui::Signal<std::vector<Segment>> segments;
  ui::Signal<double> pan_x{0.0};
  std::vector<Link> links;
  std::vector<std::vector<std::size_t>> links_of;  // per card, its links
  bool pan_mode = false;
  std::size_t dragged = 0;
  bool operator==(const Model& o) const { return cards == o.cards; }
};

// Joins a point 200 px right of the first card to the left edge of the second, both 40 px below
// the top: cards at (0,0) and (260,0) give (200,40) to (260,40).
Segment segment_of(const std::vector<Card>& cards, const Link& link) {
  const Card& a = cards[link.from];
  const Card& b = cards[link.to];
  return {a.id + "-0-" + b.id, a.x + 200, a.y + 40, b.x, b.y + 40};
}

// The handler that both ways share: moves the dragged card and its lines, or pans.
void on_move(Model& m, const ui::Event& e) {
  // A pan writes only pan_x, leaving the cards and segments untouched.
  if (m.pan_mode) {
    m.pan_x.set(e.client_x);
    return;
  }
  // The dragged card takes the pointer's client coordinates as its absolute position.
  m.cards.update([&](std::vector<Card>& cards) {
    cards[m.dragged].x = e.client_x;
    cards[m.dragged].y = e.client_y;
  });
  // Must run after the cards update above, because it reads the new card positions through peek.
  m.segments.update([&](std::vector<Segment>& segments) {
    const auto& cards = m.cards.peek();
    // Only the segments touching the dragged card are recomputed, in place; their keys stay the
    // same.
    for (std::size_t l : m.links_of[m.dragged]) {
      const Segment s = segment_of(cards, m.links[l]);
      segments[l].x1 = s.x1;
      segments[l].y1 = s.y1;
      segments[l].x2 = s.x2;
      segments[l].y2 = s.y2;
    }
  });
}

// Equality compares the pointer, so props that point at the same model are equal.
struct CanvasProps {
  Model* model;
  bool operator==(const CanvasProps&) const = default;
};

std::string layer_style(const Model& m) {
  return "transform: translate(" + px(m.pan_x.get()) + ", 0px) scale(1);";
}

// The landed way: fresh callbacks re-pointed into every card, every item built again.
ui::Element EachCanvas(const CanvasProps& p) {
  Model& m = *p.model;
  ui::Callback<std::string> on_select([](std::string) {});
  ui::Callback<std::string, int, std::string> on_edit([](std::string, int, std::string) {});
  // Captures the model by reference, so the model must outlive the runtime; bench_canvas declares
  // the model first.
  return div()
      .cls("canvas-container")
      .on_mouse_move([&m](ui::Event& e) { on_move(m, e); })(
          div()
              .cls("canvas-transform-layer")
              .style(layer_style(m))(
                  ui::svg::svg().cls("canvas-connections")(ui::each(
                      m.segments.get(),
                      [](const Segment& s) { return ui::Element(line_of(s)).key(s.key); })),
                  div().cls("canvas-nodes-container")(ui::each(m.cards.get(), [&](const Card& c) {
                    // Keyed by card id, so a wrapper is matched with its own card across renders.
                    return div().key(c.id).cls("canvas-node-wrapper")(
                        ui::component(&CardView, CardProps{c, on_select, on_edit}));
                  }))));
}

// use_callback and use_keyed_list take the place of the fresh callbacks and ui::each used by
// EachCanvas.
ui::Element KeyedCanvas(const CanvasProps& p) {
  Model& m = *p.model;
  auto on_select = ui::use_callback<std::string>([](std::string) {});
  auto on_edit =
      ui::use_callback<std::string, int, std::string>([](std::string, int, std::string) {});
  auto cards = ui::use_keyed_list<Card>();
  auto lines = ui::use_keyed_list<Segment>();
  return div()
      .cls("canvas-container")
      .on_mouse_move([&m](ui::Event& e) { on_move(m, e); })(
          div()
              .cls("canvas-transform-layer")
              .style(layer_style(m))(
                  ui::svg::svg().cls("canvas-connections")(lines.build(
                      m.segments.get(),
                      [](const Segment& s) -> const std::string& { return s.key; }, line_of)),
                  div().cls("canvas-nodes-container")(cards.build(
                      m.cards.get(), [](const Card& c) -> const std::string& { return c.id; },
                      [&](const Card& c) {
                        return div().cls("canvas-node-wrapper")(
                            ui::component(&CardView, CardProps{c, on_select, on_edit}));
                      }))));
}

// Cards sit on a grid 50 wide, 260 px apart across and 180 px down. Each card links to the cards 1
// and 7 places after it when they exist, and the link's index is recorded for both ends: 100 cards
// give 99 + 93 = 192 links.
Model make_model(std::size_t count) {
  std::vector<Card> cards;
  for (std::size_t i = 0; i < count; ++i) {
    cards.push_back({"node_" + std::to_string(i),
                     260.0 * (i % 50),
                     180.0 * (i / 50),
                     "Say #" + std::to_string(i),
                     {"Hello there, traveller.", "Who goes there?"}});
  }
  Model m;
  // set receives a copy, since the local vector is still read below to build the segments.
  m.cards.set(cards);
  m.links_of.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t to : {i + 1, i + 7}) {
      if (to >= count) continue;
      m.links_of[i].push_back(m.links.size());
      m.links_of[to].push_back(m.links.size());
      m.links.push_back({i, to});
    }
  }
  std::vector<Segment> segments;
  for (const Link& link : m.links) segments.push_back(segment_of(cards, link));
  m.segments.set(std::move(segments));
  return m;
}

// Every field is either a statistic over the step times or an average per step.
struct Figures {
  double median_us = 0, p95_us = 0, worst_us = 0;
  double allocations = 0;
  double cards_rendered = 0;
  double bytes = 0;
};

// The id of the first element with class `cls` in the page that the first batch builds.
std::int64_t id_of_class(const std::string& batch, const std::string& cls) {
  ui::headless::DomMirror page;
  page.apply(batch);
  const auto found = ui::headless::select_all(page.body(), "[class=\"" + cls + "\"]");
  return found.empty() ? -1 : found.front()->id;
}

// bytes is the same variable the batch sink in bench_canvas adds to. It is zeroed before each
// step, so both sink batches and the reply text count toward that step.
Figures run_steps(ui::Runtime& runtime, std::int64_t target, int steps, std::size_t& bytes) {
  std::vector<double> us;
  std::uint64_t allocations = 0;
  int renders = 0;
  std::size_t total_bytes = 0;
  std::string message;
  for (int step = 0; step < steps; ++step) {
    // clientX cycles through 100 to 149 and clientY through 50 to 79: step 70 sends (120, 70).
    message = R"({"type":"mousemove","target":)" + std::to_string(target) + R"(,"clientX":)" +
              std::to_string(100 + step % 50) + R"(,"clientY":)" + std::to_string(50 + step % 30) +
              "}";
    bytes = 0;
    g_card_renders = 0;
    const std::uint64_t before = bench::allocations();
    const auto start = std::chrono::steady_clock::now();
    // The step's batch comes back in the reply.
    runtime.handle_message(message, [&bytes](std::string reply) { bytes += reply.size(); });
    const auto done = std::chrono::steady_clock::now();
    allocations += bench::allocations() - before;
    renders += g_card_renders;
    total_bytes += bytes;
    us.push_back(std::chrono::duration<double, std::micro>(done - start).count());
  }
  std::sort(us.begin(), us.end());
  // For 40 steps the median is element 20 and the 95th percentile is element 38 of the sorted
  // times.
  return {us[us.size() / 2],
          us[us.size() * 95 / 100],
          us.back(),
          static_cast<double>(allocations) / steps,
          static_cast<double>(renders) / steps,
          static_cast<double>(total_bytes) / steps};
}

// The column widths match the header printed in main.
void print(const char* way, const char* step, std::size_t count, const Figures& f) {
  std::printf("%-10s %-5s %6zu  %9.1f %9.1f %9.1f  %10.0f  %6.1f  %8.0f\n", way, step, count,
              f.median_us, f.p95_us, f.worst_us, f.allocations, f.cards_rendered, f.bytes);
}

// The model is declared before the runtime, so it is destroyed after it, and the mouse-move
// handler's reference to it stays valid while the runtime exists.
void bench_canvas(const char* way, ui::Element (*canvas)(const CanvasProps&), std::size_t count) {
  Model model = make_model(count);
  ui::Runtime runtime;
  std::size_t bytes = 0;
  std::string first;
  runtime.set_batch_sink([&](std::string batch) {
    bytes += batch.size();
    // Keeps only the first non-empty batch, the one from the mount, which id_of_class rebuilds
    // into a page to find the element the messages are aimed at.
    if (first.empty()) first = std::move(batch);
  });
  runtime.mount(ui::component(canvas, CanvasProps{&model}));
  const std::int64_t target = id_of_class(first, "canvas-container");
  // Larger canvases run fewer steps: 40 at 10,000 cards, 150 from 2,000, otherwise 400.
  const int steps = count >= 10000 ? 40 : count >= 2000 ? 150 : 400;
  // The middle card is dragged: card 50 of 100.
  model.dragged = count / 2;
  model.pan_mode = false;
  print(way, "drag", count, run_steps(runtime, target, steps, bytes));
  // The pan steps reuse the same runtime and model, so the cards keep the positions the drag left.
  model.pan_mode = true;
  print(way, "pan", count, run_steps(runtime, target, steps, bytes));
}

struct ReaderProps {
  ui::Signal<int> cell;
  bool operator==(const ReaderProps&) const = default;
};

ui::Element Reader(const ReaderProps& p) {
  return span()(std::to_string(p.cell.get()));
}

struct ReadersProps {
  ui::Signal<int> cell;
  int count;
  bool operator==(const ReadersProps&) const = default;
};

ui::Element Readers(const ReadersProps& p) {
  // A vector of count zeros, used only for its length.
  std::vector<int> all(static_cast<std::size_t>(p.count));
  return div()(ui::each(all, [&](int) { return ui::component(&Reader, ReaderProps{p.cell}); }));
}

// Every reader renders again after a write: a read must not cost more with more readers.
void bench_readers(int count) {
  ui::Signal<int> cell(0);
  ui::Runtime runtime;
  runtime.set_batch_sink([](std::string) {});
  runtime.mount(ui::component(&Readers, ReadersProps{cell, count}));
  std::vector<double> ms;
  for (int step = 1; step <= 10; ++step) {
    const auto start = std::chrono::steady_clock::now();
    runtime.run_guarded([&] { cell.set(step); });
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("one cell read by %d components, written once: %.2f ms median\n", count,
              ms[ms.size() / 2]);
}

}  // namespace

int main() {
  std::printf("%-10s %-5s %6s  %9s %9s %9s  %10s  %6s  %8s\n", "way", "step", "cards", "median us",
              "p95 us", "worst us", "allocs", "cards", "bytes");
  // Each count and each way builds its own model and runtime.
  for (std::size_t count : {100, 500, 2000, 10000}) {
    bench_canvas("each", &EachCanvas, count);
    bench_canvas("keyed list", &KeyedCanvas, count);
  }
  for (int count : {1000, 8000}) bench_readers(count);
  return 0;
}

/*
 * Builds the engine benchmark's board: a Board component whose cards signal holds shared card
 * snapshots, rendered through a keyed list of CardView components. Pressing a card's title calls
 * on_grab, which moves that card to the end of the list and stores the drag's starting point in a
 * drag signal. Each mouse move on the container then replaces the card's snapshot with a copy
 * shifted by the pointer's movement, and mouse up clears the drag. board() lays the initial cards
 * out on a grid 12 wide.
 */
#include "board.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace bench {
namespace {

using namespace ui::html;

struct Card {
  int id = 0;
  double x = 0;
  double y = 0;
  std::string title;
  std::vector<std::string> lines;
  bool operator==(const Card&) const = default;
};

// Cards are shared snapshots: a move replaces the moved card's, so an unchanged card compares
// by identity and building the list copies no text.
using CardRef = std::shared_ptr<const Card>;

struct CardProps {
  CardRef card;
  ui::Callback<int> on_select;
  ui::Callback<int, double, double> on_grab;
  // Compares the pointers, not the cards: an untouched snapshot matches itself, and a moved card,
  // being a new object, never does.
  bool operator==(const CardProps& o) const { return card == o.card; }
  auto callbacks() const { return std::tie(on_select, on_grab); }
};

ui::Element CardView(const CardProps& p) {
  const Card& c = *p.card;
  auto select = p.on_select;
  auto grab = p.on_grab;
  const int id = c.id;
  return div()
      .cls("node")
      .id("card-" + std::to_string(id))
      .style("position: absolute; left: " + std::to_string(c.x) +
             "px; top: " + std::to_string(c.y) + "px; width: 150px;")
      .on_click([select, id] { select(id); })(
          div().cls("node-input-port"),
          div().cls("node-title").on_mouse_down([grab, id](ui::Event& e) {
            grab(id, e.client_x, e.client_y);
            // Stops the browser's default reaction to the press, such as starting a text
            // selection, while the card is dragged.
            e.prevent_default();
          })(c.title),
          div().cls("node-content")(div().cls("node-say-content")(
              div().cls("node-content-header")("Lines (" + std::to_string(c.lines.size()) + ")"),
              ui::each(c.lines,
                       [](const std::string& line) {
                         return div().cls("node-line-item")(
                             input().cls("node-input-single").attr("type", "text").value(line));
                       }),
              button().cls("node-add-button")("+ Add Line"))),
          div().cls("node-output-port"), div().cls("node-resize-handle"));
}

// An id of -1 means no drag is in progress; last_x and last_y are the pointer position at the
// previous event.
struct Drag {
  int id = -1;
  double last_x = 0;
  double last_y = 0;
  bool operator==(const Drag&) const = default;
};

struct BoardProps {
  ui::Signal<std::vector<CardRef>> cards;
  bool operator==(const BoardProps&) const = default;
};

ui::Element Board(const BoardProps& p) {
  auto cards = p.cards;
  auto drag = ui::use_signal(Drag{});
  auto selected = ui::use_signal(-1);
  auto on_select = ui::use_callback<int>([selected](int id) { selected.set(id); });
  auto on_grab = ui::use_callback<int, double, double>([drag, cards](int id, double x, double y) {
    // Raised to the end of the list, as a grabbed card comes to the top.
    cards.update([id](std::vector<CardRef>& list) {
      const auto it =
          std::find_if(list.begin(), list.end(), [id](const CardRef& c) { return c->id == id; });
      // An id not in the list leaves the order alone, but the drag below is still recorded.
      if (it == list.end()) return;
      // Rotation moves only the found card and keeps the others in order: grabbing B in [A,B,C,D]
      // gives [A,C,D,B].
      std::rotate(it, it + 1, list.end());
    });
    drag.set(Drag{id, x, y});
  });
  const auto list = ui::use_keyed_list<CardProps, int>();
  std::vector<CardProps> items;
  items.reserve(cards.get().size());
  // Rebuilt on every render; each item copies a card pointer and the two callbacks, not the card's
  // text.
  for (const CardRef& c : cards.get()) items.push_back(CardProps{c, on_select, on_grab});
  return div()
      .id("canvas-container")
      .style("position: fixed; inset: 0; overflow: hidden;")
      .on_mouse_move([drag, cards](ui::Event& e) {
        const Drag d = drag.peek();
        // Moves while no card is held are ignored.
        if (d.id < 0) return;
        cards.update([&](std::vector<CardRef>& all) {
          for (CardRef& c : all) {
            if (c->id != d.id) continue;
            auto moved = std::make_shared<Card>(*c);
            // Shifts by the movement since the last event: last_x 100 and client_x 104 add 4 to x.
            moved->x += e.client_x - d.last_x;
            moved->y += e.client_y - d.last_y;
            // Replacing the pointer leaves the old snapshot unchanged for anything still holding
            // it.
            c = std::move(moved);
          }
        });
        // Storing the new position makes the next move measure only its own movement.
        drag.set(Drag{d.id, e.client_x, e.client_y});
      })
      .on_mouse_up([drag] { drag.set(Drag{}); })(div().cls("canvas-nodes-container")(list.build(
          items, [](const CardProps& item) { return item.card->id; },
          [](const CardProps& item) {
            return div().cls("canvas-node-wrapper")(ui::component(&CardView, item));
          })));
}

}  // namespace

// Card i starts at 160 * (i % 12), 120 * (i / 12): card 25 sits at (160, 240).
ui::Element board(int count) {
  std::vector<CardRef> all;
  for (int i = 0; i < count; ++i) {
    all.push_back(std::make_shared<const Card>(Card{i,
                                                    160.0 * (i % 12),
                                                    120.0 * (i / 12),
                                                    "Say #" + std::to_string(i),
                                                    {"Hello there.", "Who goes?"}}));
  }
  return ui::component(&Board, BoardProps{ui::Signal<std::vector<CardRef>>(std::move(all))});
}

}  // namespace bench

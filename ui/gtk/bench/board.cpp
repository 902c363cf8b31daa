#include "board.hpp"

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

struct CardProps {
  Card card;
  ui::Callback<int> on_select;
  ui::Callback<int, double, double> on_grab;
  bool operator==(const CardProps& o) const { return card == o.card; }
  auto callbacks() const { return std::tie(on_select, on_grab); }
};

ui::Element CardView(const CardProps& p) {
  const Card& c = p.card;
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

struct Drag {
  int id = -1;
  double last_x = 0;
  double last_y = 0;
  bool operator==(const Drag&) const = default;
};

struct BoardProps {
  ui::Signal<std::vector<Card>> cards;
  bool operator==(const BoardProps&) const = default;
};

ui::Element Board(const BoardProps& p) {
  auto cards = p.cards;
  auto drag = ui::use_signal(Drag{});
  auto selected = ui::use_signal(-1);
  ui::Callback<int> on_select([selected](int id) { selected.set(id); });
  ui::Callback<int, double, double> on_grab([drag, cards](int id, double x, double y) {
    // Raised to the end of the list, as a grabbed card comes to the top.
    auto list = cards.peek();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].id != id) continue;
      const Card moved = list[i];
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      list.push_back(moved);
      break;
    }
    cards.set(std::move(list));
    drag.set(Drag{id, x, y});
  });
  return div()
      .id("canvas-container")
      .style("position: fixed; inset: 0; overflow: hidden;")
      .on_mouse_move([drag, cards](ui::Event& e) {
        const Drag d = drag.peek();
        if (d.id < 0) return;
        auto list = cards.peek();
        for (Card& c : list) {
          if (c.id != d.id) continue;
          c.x += e.client_x - d.last_x;
          c.y += e.client_y - d.last_y;
        }
        cards.set(std::move(list));
        drag.set(Drag{d.id, e.client_x, e.client_y});
      })
      .on_mouse_up([drag] {
        drag.set(Drag{});
      })(div().cls("canvas-nodes-container")(ui::each(cards.get(), [&](const Card& c) {
        return div()
            .key(std::to_string(c.id))
            .cls("canvas-node-wrapper")(ui::component(&CardView, CardProps{c, on_select, on_grab}));
      })));
}

}  // namespace

ui::Element board(int count) {
  std::vector<Card> all;
  for (int i = 0; i < count; ++i) {
    all.push_back({i,
                   160.0 * (i % 12),
                   120.0 * (i / 12),
                   "Say #" + std::to_string(i),
                   {"Hello there.", "Who goes?"}});
  }
  return ui::component(&Board, BoardProps{ui::Signal<std::vector<Card>>(std::move(all))});
}

}  // namespace bench

#pragma once
// Which cards are on the page. The engine's cost of a frame, a hit test or a paint grows with
// the cards it has to consider, visible or not, so in a conversation of more than 256 cards a
// card far outside the view is left off the page (a smaller one is on it whole). On it are: every
// card whose box comes within one view's width and height of the visible area, the pinned cards
// (selected, moved, resized, linked, holding the focus) and the cards whose box is not a finite
// rectangle. The cards a little farther out are found with them and wait off the page until a pan
// or zoom needs them; a card on the page stays on until the next search. So a step works only on
// the cards near the view, found through a grid of buckets, never by walking the whole list.

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "graph/card_list.hpp"
#include "graph/graph_node.hpp"

namespace editor {

// The view: the pan and zoom of the canvas and its container's size in CSS pixels.
struct ViewArea {
  double pan_x = 0.0;
  double pan_y = 0.0;
  double zoom = 1.0;
  double width = 0.0;
  double height = 0.0;
};

// A rectangle in graph units.
struct GraphRect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// The visible area grown by one view's width and height on each side, in graph units: every
// card whose box meets it is on the page.
GraphRect required_area(const ViewArea& view);

class CardWindow {
 public:
  // The list may have been replaced, reordered or resized: indexes every card again.
  void reset(const CardList& nodes);
  // The card at position `at` may have a new box. True when that put it on the page.
  bool moved(const CardList& nodes, std::size_t at);
  // Follows the view and keeps the cards at the `pinned` positions on the page. True when
  // the shown cards changed.
  bool follow(const ViewArea& view, std::span<const std::size_t> pinned);
  // The list positions of the cards on the page, ascending (the drawing order).
  const std::vector<std::size_t>& shown() const { return shown_; }

 private:
  struct Slot {
    GraphRect box;
    bool loose = false;                               // not in the buckets: tested on every search
    std::int64_t bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;  // the buckets it lies in, inclusive
    bool shown = false;
    bool waiting = false;    // in the searched area, off the page until the view needs it
    std::uint64_t seen = 0;  // the search that last took it
  };

  void place(std::size_t at, const GraphNode& node);
  void unplace(std::size_t at);
  void search(const GraphRect& area);
  void show(std::size_t at);
  void wait(std::size_t at);

  std::vector<Slot> slots_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> buckets_;
  std::vector<std::size_t> loose_;
  std::vector<std::size_t> shown_;
  std::vector<std::size_t> waiting_;
  GraphRect area_;      // the area last searched: its cards are on the page or waiting
  GraphRect required_;  // the area the view needs now
  bool has_area_ = false;
  std::uint64_t searches_ = 0;
  std::vector<std::size_t> found_;
};

}  // namespace editor

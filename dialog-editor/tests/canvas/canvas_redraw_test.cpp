// A render redraws only the cards a step wrote and their lines; whatever the mix of steps,
// what is drawn must still be exactly the graph the parent was last given.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "canvas_harness.hpp"
#include "canvas_sample.hpp"
#include "components/canvas/connections/connection_lines.hpp"
#include "float_text.hpp"

namespace editor {
namespace {

using common::plain_float;
using testing_support::CanvasHarness;
using testing_support::sample_resource;

// Checks, after each step of one mixed sequence, that the canvas draws exactly the graph it last
// reported. It compares each card's inline style, the field values of each Say card, and the solid
// lines, in order, with what connection_lines gives for the same graph. expected_style builds the
// style text as the canvas does, adding width and height only when the card has them. The steps
// mix moves, a resize, a new link, adding and removing choices, body edits and moves of two cards
// in turn, so a card or line that a partial redraw left stale shows up as a mismatch.
std::string expected_style(const GraphNode& node) {
  std::string style = "left: " + plain_float(node.x) + "px; top: " + plain_float(node.y) + "px;";
  if (node.width) style += " width: " + plain_float(*node.width) + "px;";
  if (node.height) style += " height: " + plain_float(*node.height) + "px;";
  return style;
}

// Every card where the reported graph puts it, with its lines of text, and exactly the
// lines the reported graph gives, in order.
void expect_drawn_as_reported(const CanvasHarness& h, const std::string& after) {
  // Labels every failure below with the step it follows.
  SCOPED_TRACE(after);
  const CardList& graph = h.last_report();
  // ASSERT, because the lookups that follow assume one drawn card for each reported node.
  ASSERT_EQ(h.host.find_all(".node").size(), graph.size());
  for (const GraphNode& node : graph) {
    const ui::headless::El card = h.card(node.title);
    EXPECT_EQ(*h.host.attr(card, "style"), expected_style(node)) << node.title;
    // Field values are checked only for Say cards.
    if (const auto* say = std::get_if<content::Say>(&node.content)) {
      const auto fields = h.host.find_all(card, ".node-input-single");
      ASSERT_EQ(fields.size(), say->lines.size()) << node.title;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(h.host.value(fields[i]), say->lines[i]) << node.title;
      }
    }
  }
  std::vector<std::string> drawn;
  for (ui::headless::El line : h.host.find_all(".canvas-connections-svg > svg:line")) {
    if (h.host.attr(line, "stroke-dasharray")) continue;  // the link being drawn
    drawn.push_back(*h.host.attr(line, "x1") + "," + *h.host.attr(line, "y1") + " " +
                    *h.host.attr(line, "x2") + "," + *h.host.attr(line, "y2"));
  }
  std::vector<std::string> wanted;
  // The wanted lines are computed again from the reported graph, independent of what was drawn.
  for (const ConnectionLine& line : connection_lines(graph)) {
    wanted.push_back(plain_float(line.x1) + "," + plain_float(line.y1) + " " +
                     plain_float(line.x2) + "," + plain_float(line.y2));
  }
  // Order counts as well as content.
  EXPECT_EQ(drawn, wanted);
}

TEST(CanvasRedraw, WhatIsDrawnFollowsTheGraphThroughMixedSteps) {
  CanvasHarness h(sample_resource());
  const char* container = "#canvas-container";

  h.host.mouse_down(h.title_bar("Say #1"), 300, 300);
  // Three moves during one drag, on a card with a line in and a line out.
  for (int i = 1; i <= 3; ++i) h.host.mouse_move(container, 300 + 40 * i, 300 + 15 * i);
  h.host.mouse_up(container, 420, 345);
  expect_drawn_as_reported(h, "a move of a card with a line in and a line out");

  h.host.mouse_down(h.in_card("Say #2", ".node-resize-handle"), 500, 500);
  h.host.mouse_move(container, 560, 540);
  h.host.mouse_up(container, 560, 540);
  expect_drawn_as_reported(h, "a resize, which moves the card's output anchor");

  // Links choice 0 of "Choose #3" to "Say #1".
  h.host.mouse_down(h.host.find_all(h.card("Choose #3"), ".node-choice-output-port")[0], 1, 2);
  h.host.mouse_up(h.in_card("Say #1", ".node-input-port"), 3, 4);
  h.host.click(h.in_card("Choose #3", ".node-add-button"));
  h.host.mouse_down(h.title_bar("Choose #3"), 100, 100);
  h.host.mouse_move(container, 130, 170);
  h.host.mouse_up(container, 130, 170);
  expect_drawn_as_reported(h, "a link, a third choice, and a move of the card it starts at");

  // The first delete button removes choice 0, the one that carries the link.
  h.host.click(h.host.find_all(h.card("Choose #3"), ".node-delete-button")[0]);
  expect_drawn_as_reported(h, "removing the choice that carried the link");

  h.host.input(h.in_card("Say #1", ".node-input-single"), "moved and edited");
  // Adds a line to "Say #2", which changes the number of its fields.
  h.host.click(h.in_card("Say #2", ".node-add-button"));
  expect_drawn_as_reported(h, "body edits of two cards");

  h.host.mouse_down(h.title_bar("Say #2"), 50, 50);
  h.host.mouse_move(container, 10, 20);
  // Dragging a card selects it.
  EXPECT_EQ(h.host.find_all(".node-selected"), std::vector{h.card("Say #2")});
  h.host.mouse_up(container, 10, 20);
  h.host.mouse_down(h.title_bar("Say #1"), 50, 50);
  // Pressing another card's title bar moves the selection at once, before any move.
  EXPECT_EQ(h.host.find_all(".node-selected"), std::vector{h.card("Say #1")});
  h.host.mouse_move(container, 90, 20);
  h.host.mouse_up(container, 90, 20);
  expect_drawn_as_reported(h, "moves of two cards, one after the other");

  h.host.mouse_down(container, 5, 5);  // clears the selection and writes no card
  h.host.mouse_up(container, 5, 5);
  // No card is still selected after the press on the empty canvas.
  EXPECT_TRUE(h.host.find_all(".node-selected").empty());
}

}  // namespace
}  // namespace editor

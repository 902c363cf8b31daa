// Moving and resizing cards, and drawing links between their ports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_harness.hpp"
#include "canvas_sample.hpp"
#include "float_text.hpp"

namespace editor {
namespace {

using testing_support::CanvasHarness;
using testing_support::output_lines;
using testing_support::sample_resource;

// Drives the canvas through pointer gestures with the harness and checks both the graphs it
// reports to its parent and the elements it draws. A move or resize reports once for each pointer
// move, and never on the press or the release. Link drags print trace lines to standard output,
// which output_lines captures. A link drag ends in a report only when it is released on another
// card's input port. A refused drop or a release on the empty canvas leaves the reports and the
// dashed preview line as they were.
TEST(CanvasGestures, MoveAtZoomTwoFollowsThePointerAndReportsEveryStep) {
  CanvasHarness h(sample_resource());
  // Ten "+" presses: 1.0 + ten steps of 0.1, as the buttons add them.
  double zoom = 1.0;
  for (int i = 0; i < 10; ++i) {
    h.host.click(h.host.find_all(".zoom-button")[0]);
    // The expected x below uses this same running sum, so an exact comparison holds even if ten
    // 0.1 steps do not land exactly on 2.
    zoom += 0.1;
  }
  // Later counts then measure only the gesture, not the reports made while mounting and zooming.
  const std::size_t before = h.reports.size();
  h.host.mouse_down(h.title_bar("Say #1"), 300, 300);
  EXPECT_EQ(h.reports.size(), before);          // starting the move reports nothing
  EXPECT_EQ(h.card_titles().back(), "Say #1");  // raised to the top
  h.host.mouse_move("#canvas-container", 350, 300);
  h.host.mouse_move("#canvas-container", 400, 320);
  // One report for each of the two pointer moves.
  ASSERT_EQ(h.reports.size(), before + 2);
  const GraphNode& moved = h.reported("Say #1");
  // Each offset is measured from the press point, not from the previous move: 400 - 300 = 100
  // pixels, divided by a zoom of about 2, is added to the starting x of 160.
  EXPECT_EQ(moved.x, 160 + 100 / zoom);
  EXPECT_NEAR(moved.x, 210, 1e-9);  // 100 pixels at zoom 2 are 50 graph units
  // The 20-pixel drop, 320 - 300, divided by the zoom adds 10 units.
  EXPECT_NEAR(moved.y, 170, 1e-9);
  EXPECT_EQ(h.last_report().back().title, "Say #1");  // the raise reaches App with the move
  // The card's inline style prints the reported coordinates with plain_float, so the drawn
  // position matches the report text for text.
  EXPECT_EQ(
      *h.host.attr(h.card("Say #1"), "style"),
      "left: " + common::plain_float(moved.x) + "px; top: " + common::plain_float(moved.y) + "px;");
  h.host.mouse_up("#canvas-container", 400, 320);
  // After the release, pointer moves no longer drive the card.
  h.host.mouse_move("#canvas-container", 900, 900);
  EXPECT_EQ(h.reports.size(), before + 2);
}

TEST(CanvasGestures, ResizeKeepsItsLowerBounds) {
  CanvasHarness h(sample_resource());
  h.host.mouse_down(h.in_card("Say #2", ".node-resize-handle"), 500, 500);
  // A 40 by 30 pixel drag at zoom 1 gives the card these sizes.
  h.host.mouse_move("#canvas-container", 540, 530);
  EXPECT_EQ(*h.reported("Say #2").width, 260);
  EXPECT_EQ(*h.reported("Say #2").height, 148);
  // Dragging far past the card clamps it to 150 by 60 rather than shrinking it further.
  h.host.mouse_move("#canvas-container", -1000, -1000);
  EXPECT_EQ(*h.reported("Say #2").width, 150);
  EXPECT_EQ(*h.reported("Say #2").height, 60);
  // Once the card has a size, its style carries width and height after the position, which the
  // resize leaves at 440, 160.
  EXPECT_EQ(*h.host.attr(h.card("Say #2"), "style"),
            "left: 440px; top: 160px; width: 150px; height: 60px;");
}

TEST(CanvasGestures, LinkFromAnOutputPortReplacesItsEarlierLink) {
  CanvasHarness h(sample_resource());
  const auto lines = output_lines([&] {
    h.host.mouse_down(h.in_card("Say #1", ".node-output-port"), 390, 220);
    h.host.mouse_move("#canvas-container", 700, 400);
    // While the drag is in progress there is exactly one dashed preview line.
    EXPECT_EQ(h.host.find_all("svg:line[stroke-dasharray]").size(), 1u);
    h.host.mouse_up(h.in_card("Choose #3", ".node-input-port"), 990, 230);
  });
  // The trace shows that "Choose #3" is node 4, so the number in a title is not the node id.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "node 1: output port mouse down",
                       "canvas: output drag start node 1 at (390, 220)",
                       "canvas: input mouse up node 4 port 0",
                       "Set node 1 next_node -> 4",
                   }));
  EXPECT_EQ(h.reported("Say #1").next_node, 4u);
  // Dropping the link removes the preview.
  EXPECT_TRUE(h.host.find_all("svg:line[stroke-dasharray]").empty());
  // The old line 1-0-2 is gone; the new one runs to the Choose card's input anchor.
  const auto drawn = h.host.find_all(".canvas-connections-svg > svg:line");
  std::vector<std::string> ends;
  // Only each line's end point is kept, in the order the lines are drawn.
  for (auto el : drawn) ends.push_back(*h.host.attr(el, "x2") + "," + *h.host.attr(el, "y2"));
  EXPECT_EQ(ends, (std::vector<std::string>{"152,219", "992,253", "712,177"}));
}

TEST(CanvasGestures, LinkFromAChoicePortExtendsNothingAndDrawsItsLine) {
  CanvasHarness h(sample_resource());
  const auto lines = output_lines([&] {
    // Index 1 is the card's second choice port; the press position has no effect on where the
    // drawn line starts.
    h.host.mouse_down(h.host.find_all(h.card("Choose #3"), ".node-choice-output-port")[1], 1, 2);
    h.host.mouse_up(h.in_card("Say #2", ".node-input-port"), 3, 4);
  });
  // Unlike the output port, the choice port prints no "port mouse down" line of its own.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "canvas: choice output drag start node 4 choice 1 at (1, 2)",
                       "canvas: input mouse up node 2 port 0",
                       "Set node 4 choice 1 -> 2",
                   }));
  // Choice 0 stays unlinked and choice 1 now points at node 2.
  EXPECT_EQ(h.reported("Choose #3").choice_outputs,
            (std::vector<std::optional<std::uint64_t>>{std::nullopt, 2u}));
  // Choice port 1 of a card at (1000, 160): (1228, 286) to Say #2's input (432, 219).
  const auto drawn = h.host.find_all(".canvas-connections-svg > svg:line");
  // The new link is the last line drawn.
  EXPECT_EQ(*h.host.attr(drawn.back(), "x1"), "1228");
  EXPECT_EQ(*h.host.attr(drawn.back(), "y1"), "286");
  EXPECT_EQ(*h.host.attr(drawn.back(), "x2"), "432");
  EXPECT_EQ(*h.host.attr(drawn.back(), "stroke"), "#56d37a");
}

// One refused link gesture: the card and port pressed, the card whose input port is released on,
// and the exact trace expected.
struct RefusedLinkCase {
  const char* name;
  const char* from_card;
  const char* from_port;
  const char* to_card;
  std::vector<std::string> lines;
};

// Lets gtest print a case by its name rather than by its raw bytes.
void PrintTo(const RefusedLinkCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasRefusedLinks : public ::testing::TestWithParam<RefusedLinkCase> {};

TEST_P(CanvasRefusedLinks, ChangeNothingAndReportNothing) {
  const RefusedLinkCase& c = GetParam();
  CanvasHarness h(sample_resource());
  // auto deduces CardList by value, so this is a copy that keeps the graph from before the
  // gesture.
  const auto graph = h.last_report();
  const std::size_t reports = h.reports.size();
  const auto lines = output_lines([&] {
    h.host.mouse_down(h.in_card(c.from_card, c.from_port), 5, 6);
    h.host.mouse_up(h.in_card(c.to_card, ".node-input-port"), 7, 8);
  });
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(h.reports.size(), reports);
  EXPECT_TRUE(h.host.find_all("svg:line[stroke-dasharray]").empty());
  // A move after the release must not resume any drag.
  h.host.mouse_move("#canvas-container", 1, 1);  // nothing left to report
  EXPECT_EQ(h.reports.size(), reports);
  // The last report is still the graph from before the gesture.
  EXPECT_EQ(graph, h.reports.back());
}

// The name generator turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasRefusedLinks,
    ::testing::Values(RefusedLinkCase{"FromAnInputPort",
                                      "Say #1",
                                      ".node-input-port",
                                      "Say #2",
                                      {"node 1: input port mouse down",
                                       "canvas: input drag start node 1 port 0",
                                       "canvas: input mouse up node 2 port 0",
                                       "Connecting from an input port is not supported"}},
                      RefusedLinkCase{"OntoTheSameCard",
                                      "Say #2",
                                      ".node-output-port",
                                      "Say #2",
                                      {"node 2: output port mouse down",
                                       "canvas: output drag start node 2 at (5, 6)",
                                       "canvas: input mouse up node 2 port 0",
                                       "Ignored connection attempt from node 2 back into itself"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasGestures, LinkReleasedOnTheEmptyCanvasEndsWithoutAChange) {
  CanvasHarness h(sample_resource());
  const std::size_t reports = h.reports.size();
  const auto lines = output_lines([&] {
    h.host.mouse_down(h.in_card("Say #1", ".node-output-port"), 5, 6);
    // Released on the container rather than on a port, so the trace ends with "drag stopped" and
    // no link is made.
    h.host.mouse_up("#canvas-container", 50, 60);
  });
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "node 1: output port mouse down", "canvas: output drag start node 1 at (5, 6)",
                "canvas: mouse up at (50, 60)", "canvas: drag stopped node 1 port 0 kind Output"}));
  EXPECT_EQ(h.reports.size(), reports);
  EXPECT_TRUE(h.host.find_all("svg:line[stroke-dasharray]").empty());
}

TEST(CanvasGestures, InputMouseUpWithoutADragSaysSo) {
  CanvasHarness h(sample_resource());
  // A mouse up on an input port with no drag under way prints a note and changes nothing.
  const auto lines =
      output_lines([&] { h.host.mouse_up(h.in_card("Say #2", ".node-input-port"), 0, 0); });
  EXPECT_EQ(lines,
            (std::vector<std::string>{"canvas: input mouse up node 2 port 0",
                                      "canvas: input mouse up on node 2 but no active link drag"}));
}

}  // namespace
}  // namespace editor

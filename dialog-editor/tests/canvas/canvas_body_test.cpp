// Edits of a card's body, clearing ports, and what reaches the parent.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "canvas_harness.hpp"
#include "canvas_sample.hpp"

namespace editor {
namespace {

using testing_support::CanvasHarness;
using testing_support::choice;
using testing_support::choose_node;
using testing_support::output_lines;
using testing_support::resource_of;
using testing_support::sample_resource;
using testing_support::say_node;

// Three edits make three reports: an add, typing into the new second input, and deleting the first
// line, which leaves only "second". Deleting that one too leaves zero lines.
TEST(CanvasBody, LinesAreAddedEditedAndRemoved) {
  CanvasHarness h(sample_resource());
  std::size_t reports = h.reports.size();
  h.host.click(h.in_card("Say #1", ".node-add-button"));
  h.host.input(h.host.find_all(h.card("Say #1"), ".node-input-single")[1], "second");
  h.host.click(h.host.find_all(h.card("Say #1"), ".node-delete-button")[0]);
  EXPECT_EQ(h.reports.size(), reports + 3);
  EXPECT_EQ(h.reported("Say #1").content, NodeContent(content::Say{{"second"}}));
  h.host.click(h.host.find_all(h.card("Say #1"), ".node-delete-button")[0]);
  EXPECT_EQ(h.host.text_of(h.in_card("Say #1", ".node-content-header")), "Lines (0)");
}

// After four adds the card shows 6/6 and offers no add button, and the reported card has six texts
// and six outputs.
TEST(CanvasBody, AChooseCardStopsAtSixChoices) {
  CanvasHarness h(sample_resource());
  for (int i = 0; i < 4; ++i) h.host.click(h.in_card("Choose #3", ".node-add-button"));
  EXPECT_EQ(h.host.text_of(h.in_card("Choose #3", ".node-content-header")), "Choices (6/6)");
  EXPECT_TRUE(h.host.find_all(h.card("Choose #3"), ".node-add-button").empty());
  const GraphNode& card = h.reported("Choose #3");
  EXPECT_EQ(std::get<content::Choose>(card.content).texts.size(), 6u);
  EXPECT_EQ(card.choice_outputs.size(), 6u);
}

// Each input event reports, so two inputs give two reports, and the last text is what the parent
// holds.
TEST(CanvasBody, ScriptTextIsReportedAtEveryInput) {
  CanvasHarness h(sample_resource());
  h.right_click("#canvas-container", 10, 10);
  h.host.click(h.menu_item("Script"));
  const std::size_t reports = h.reports.size();
  h.host.input(h.in_card("Script #4", ".node-code-area"), "p");
  h.host.input(h.in_card("Script #4", ".node-code-area"), "print(1)");
  EXPECT_EQ(h.reports.size(), reports + 2);
  EXPECT_EQ(h.reported("Script #4").content, NodeContent(content::Script{"print(1)"}));
}

TEST(CanvasBody, MarkupInALineIsShownAsText) {
  // The line is treated as text: the input's value keeps the tags, and no b element appears on the
  // page.
  CanvasHarness h(resource_of(1, {{1, common::Say{{"<b>x</b>"}, {}}, {}}}));
  EXPECT_EQ(h.host.value(h.in_card("Say #1", ".node-input-single")), "<b>x</b>");
  EXPECT_TRUE(h.host.find_all("b").empty());
}

// One port-clearing case: the card and port to right-click, the menu item to pick, the log lines
// expected from clicking it, and whether the parent receives a report.
struct ClearCase {
  const char* name;
  const char* card;
  const char* port;
  std::size_t port_index;
  const char* item;
  std::vector<std::string> lines;
  bool reports;
};

void PrintTo(const ClearCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasClearPorts : public ::testing::TestWithParam<ClearCase> {};

// Say #1 and choice 1 of Choose #3 link to Say #2; Say #2 links to its Exit.
TEST_P(CanvasClearPorts, RemoveTheLinksOfThatPort) {
  const ClearCase& c = GetParam();
  CanvasHarness h(sample_resource());
  // Dragging from choice port 1 of Choose #3 to Say #2's input adds a second link into Say #2, so
  // clearing that input removes two links.
  h.host.mouse_down(h.host.find_all(h.card("Choose #3"), ".node-choice-output-port")[1], 0, 0);
  h.host.mouse_up(h.in_card("Say #2", ".node-input-port"), 0, 0);
  h.host.context_menu(h.host.find_all(h.card(c.card), c.port)[c.port_index], 10, 10);
  EXPECT_EQ(h.host.text_of(h.menu_item(c.item)), c.item);
  // Counting before the click measures only the report caused by the clear itself.
  const std::size_t reports = h.reports.size();
  auto lines = output_lines([&] { h.host.click(h.menu_item(c.item)); });
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(h.reports.size(), reports + (c.reports ? 1 : 0));
  // Clicking an item also closes the menu.
  EXPECT_FALSE(h.host.find(".context-menu"));
}

// The log lines use graph ids, not the numbers in the titles: Enter is node 0 and Choose #3 is
// node 4.
INSTANTIATE_TEST_SUITE_P(
    Ports, CanvasClearPorts,
    ::testing::Values(ClearCase{"Input",
                                "Say #2",
                                ".node-input-port",
                                0,
                                "Clear Input(s)",
                                {"Clearing input connection(s) on node 2 port 0",
                                 "Removed output connection from node 1 to node 2",
                                 "Removed choice output 1 connection from node 4 to node 2"},
                                true},
                      ClearCase{"InputLinkedFromEnter",
                                "Say #1",
                                ".node-input-port",
                                0,
                                "Clear Input(s)",
                                {"Clearing input connection(s) on node 1 port 0",
                                 "Removed output connection from node 0 to node 1"},
                                true},
                      ClearCase{"Output",
                                "Say #2",
                                ".node-output-port",
                                0,
                                "Clear Output",
                                {"Clearing output connection(s) on node 2 port 0",
                                 "Removed output connection from node 2"},
                                true},
                      ClearCase{"Choice",
                                "Choose #3",
                                ".node-choice-output-port",
                                1,
                                "Clear Output",
                                {"Clearing choice output 1 connection(s) on node 4 port 1",
                                 "Removed choice output 1 connection from node 4"},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// Selecting, a move or a resize with no step, copying from the menu and zooming with the wheel all
// report nothing. The on-screen order ends with Say #2, yet the last report still ends with Choose
// #3.
TEST(CanvasReports, OnlyEditsReachTheParent) {
  CanvasHarness h(sample_resource());
  const std::size_t reports = h.reports.size();
  h.host.click(h.card("Say #1"));                  // select
  h.host.mouse_down(h.title_bar("Say #1"), 0, 0);  // raise and start a move
  h.host.mouse_up("#canvas-container", 0, 0);      // end it without a step
  h.host.mouse_down(h.in_card("Say #2", ".node-resize-handle"), 0, 0);
  h.host.mouse_up("#canvas-container", 0, 0);
  h.right_click(h.card("Say #2"), 5, 5);   // open the node menu
  h.host.click(h.menu_item("Copy Node"));  // copy and close
  h.host.wheel("#canvas-container", -1);
  EXPECT_EQ(h.reports.size(), reports);
  EXPECT_EQ(h.card_titles().back(), "Say #2");  // the order changed without a report
  EXPECT_EQ(h.last_report().back().title, "Choose #3");
}

TEST(CanvasRebuild, OnlyANewVersionRebuilds) {
  CanvasHarness h;
  // The signature ends in a version counter. Opening the same file again gives v2 and a second
  // report, while replacing the resource without a new version prints nothing and keeps five
  // cards.
  auto lines = output_lines([&] { h.open(sample_resource()); });
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Canvas: rebuilding nodes from DialogResource (signature -1:1:3:v1)");
  EXPECT_EQ(h.reports.size(), 1u);
  EXPECT_EQ(h.last_report().size(), 5u);
  lines = output_lines([&] { h.replace_resource_only(resource_of(1, {say_node(1)})); });
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(h.card_titles().size(), 5u);
  lines = output_lines([&] { h.open(sample_resource()); });  // the same file again
  EXPECT_EQ(lines.front(), "Canvas: rebuilding nodes from DialogResource (signature -1:1:3:v2)");
  EXPECT_EQ(h.reports.size(), 2u);
}

// Zooms in once, copies Say #1, opens a menu and starts both a move and a link drag, then reopens.
// The menu closes, a later mouse move changes nothing and no dashed line is left. The 1.1 zoom and
// the copied card survive, and pasting adds the copy as the last card.
TEST(CanvasRebuild, KeepsTheViewAndClipboardButClosesMenusAndEndsGestures) {
  CanvasHarness h(sample_resource());
  h.host.click(h.host.find_all(".zoom-button")[0]);
  h.host.click(h.card("Say #1"));
  h.host.key_down("#canvas-container", "c", {.ctrl = true});
  h.right_click("#canvas-container", 10, 10);
  h.host.mouse_down(h.title_bar("Say #2"), 0, 0);                     // a move in progress
  h.host.mouse_down(h.in_card("Say #1", ".node-output-port"), 0, 0);  // and a link drag
  h.open(sample_resource());
  EXPECT_FALSE(h.host.find(".context-menu"));
  const std::size_t reports = h.reports.size();
  h.host.mouse_move("#canvas-container", 300, 300);  // moves nothing of the new graph
  EXPECT_EQ(h.reports.size(), reports);
  EXPECT_TRUE(h.host.find_all("svg:line[stroke-dasharray]").empty());
  EXPECT_NE(h.layer_style().find("scale(1.1)"), std::string::npos);
  h.host.key_down("#canvas-container", "v", {.ctrl = true});
  EXPECT_EQ(h.last_report().back().content, NodeContent(content::Say{{"line 1"}}));
}

// The only node id in the resource, and the titles expected for two Say cards added after it.
struct NewIdCase {
  const char* name;
  std::int64_t only_node_id;
  std::vector<std::string> titles;
};

void PrintTo(const NewIdCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasNewIds : public ::testing::TestWithParam<NewIdCase> {};

// With only id -3, new cards get 0 and then 1; with 7 they get 8 and 9. At the int64 maximum both
// get that maximum, so the title repeats instead of wrapping to a negative number.
TEST_P(CanvasNewIds, NewContentCardsTakeNonNegativeIdsThatNeverWrap) {
  const NewIdCase& c = GetParam();
  CanvasHarness h(resource_of(c.only_node_id, {say_node(c.only_node_id)}));
  std::vector<std::string> titles;
  for (int i = 0; i < 2; ++i) {
    h.right_click("#canvas-container", 10, 10);
    h.host.click(h.menu_item("Say"));
    titles.push_back(h.last_report().back().title);
  }
  EXPECT_EQ(titles, c.titles);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, CanvasNewIds,
    ::testing::Values(NewIdCase{"AllIdsBelowMinusOne", -3, {"Say #0", "Say #1"}},
                      NewIdCase{"Ordinary", 7, {"Say #8", "Say #9"}},
                      NewIdCase{"AtTheTopOfTheRange",
                                std::numeric_limits<std::int64_t>::max(),
                                {"Say #9223372036854775807", "Say #9223372036854775807"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace editor

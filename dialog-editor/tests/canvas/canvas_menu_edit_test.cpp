// Creating, copying, pasting and deleting cards from the context menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_harness.hpp"
#include "canvas_sample.hpp"

namespace editor {
namespace {

using testing_support::CanvasHarness;
using testing_support::output_lines;
using testing_support::sample_resource;

// Opens the canvas and card context menus with the harness's right_click, which sends a press, a
// release and a context-menu event, then clicks menu items. Cards created from the canvas menu
// land at the menu point in graph coordinates, unselected and unlinked, with the next id. Copy
// prints a line without reporting. Paste places a copy taken when Copy was clicked, without its
// links, either 50 units off the card whose menu was used or at the canvas menu point. The Enter
// card's menu disables Copy and Delete, and a press on the canvas closes every menu.
struct CreateCase {
  const char* name;
  const char* item;
  const char* title;
  // Exit cards take a negative id counting down from -100; the other kinds take 4, the number in
  // their title.
  std::int64_t original_id;
  // The full class string expected on the new card's wrapper; only Exit adds "node-synthetic".
  const char* wrapper_class;
  NodeContent body;
  // The number of entries expected in choice_outputs.
  std::size_t slots;
};

// Lets gtest print a case by its name.
void PrintTo(const CreateCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasCreate : public ::testing::TestWithParam<CreateCase> {};

TEST_P(CanvasCreate, PlacesTheCardUnderTheMenuAndReportsIt) {
  const CreateCase& c = GetParam();
  CanvasHarness h(sample_resource());
  h.host.mouse_down("#canvas-container", 0, 0);  // pan by (100, 50)
  h.host.mouse_move("#canvas-container", 100, 50);
  h.host.mouse_up("#canvas-container", 100, 50);
  // The right-click is at screen (400, 300).
  h.right_click("#canvas-container", 400, 300);
  const std::size_t reports = h.reports.size();
  const auto lines = output_lines([&] { h.host.click(h.menu_item(c.item)); });
  EXPECT_TRUE(lines.empty());
  ASSERT_EQ(h.reports.size(), reports + 1);
  const GraphNode& card = h.last_report().back();
  EXPECT_EQ(card.id, 5u);
  EXPECT_EQ(card.title, c.title);
  EXPECT_EQ(card.original_id, c.original_id);
  EXPECT_EQ(card.content, c.body);
  EXPECT_EQ(card.choice_outputs.size(), c.slots);
  // The card goes under the menu: 400 - 100 = 300 and 300 - 50 = 250 once the pan is taken off.
  EXPECT_EQ(card.x, 300);
  EXPECT_EQ(card.y, 250);
  EXPECT_FALSE(card.next_node || card.width || card.height);
  EXPECT_FALSE(h.host.find(".context-menu"));  // the item closed its menu
  const auto wrappers = h.host.find_all(".canvas-node-wrapper");
  // The new card's wrapper is the last one drawn.
  EXPECT_EQ(*h.host.attr(wrappers.back(), "class"), c.wrapper_class);
  // Creating a card does not select it.
  EXPECT_FALSE(h.host.has_class(h.card(c.title), "node-selected"));
}

// A new Choose card starts with one empty text and one unlinked slot.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CanvasCreate,
    ::testing::Values(
        CreateCase{"Exit", "Exit", "Exit", -100, "canvas-node-wrapper node-synthetic",
                   content::Exit{}, 0},
        CreateCase{"Say", "Say", "Say #4", 4, "canvas-node-wrapper", content::Say{{""}}, 0},
        CreateCase{"RandomSay", "Random Say", "RandomSay #4", 4, "canvas-node-wrapper",
                   content::RandomSay{{""}}, 0},
        CreateCase{"Script", "Script", "Script #4", 4, "canvas-node-wrapper", content::Script{}, 0},
        CreateCase{"ScriptRes", "Script Resource", "ScriptRes #4", 4, "canvas-node-wrapper",
                   content::ScriptRes{}, 0},
        CreateCase{"Choose", "Choose", "Choose #4", 4, "canvas-node-wrapper",
                   content::Choose{{""}, {std::nullopt}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasMenus, ExitCardsCountDownAcrossRebuilds) {
  CanvasHarness h(sample_resource());
  h.right_click("#canvas-container", 10, 10);
  h.host.click(h.menu_item("Exit"));
  h.open(sample_resource());  // a rebuild leaves the Exit counter alone
  h.right_click("#canvas-container", 10, 10);
  h.host.click(h.menu_item("Exit"));
  // The second Exit card takes -101, so reopening the resource does not reset the counter.
  EXPECT_EQ(h.last_report().back().original_id, -101);
}

TEST(CanvasMenus, CopyThenPasteFromTheNodeMenuLandsFiftyUnitsOff) {
  CanvasHarness h(sample_resource());
  // A right-click on a card also selects it.
  h.right_click(h.card("Say #1"), 400, 300);
  EXPECT_TRUE(h.host.has_class(h.card("Say #1"), "node-selected"));
  const std::size_t reports = h.reports.size();
  auto lines = output_lines([&] { h.host.click(h.menu_item("Copy Node")); });
  EXPECT_EQ(lines, (std::vector<std::string>{"Copied node: Say #1"}));
  EXPECT_EQ(h.reports.size(), reports);  // copying reports nothing
  EXPECT_FALSE(h.host.find(".context-menu"));

  // A paste from a card's menu at (400, 300) lands 50 units right and down, at (450, 350).
  h.right_click(h.card("Say #2"), 400, 300);
  lines = output_lines([&] { h.host.click(h.menu_item("Paste Node")); });
  EXPECT_EQ(lines, (std::vector<std::string>{"Pasted node at (450, 350)"}));
  const GraphNode& pasted = h.last_report().back();
  // The title counter gives 4 while the id counter gives 5.
  EXPECT_EQ(pasted.title, "Say #4");
  EXPECT_EQ(pasted.id, 5u);
  EXPECT_EQ(pasted.content, NodeContent(content::Say{{"line 1"}}));
  EXPECT_FALSE(pasted.next_node);  // links are not pasted

  // A paste from the canvas menu lands at the menu point itself.
  h.right_click("#canvas-container", 400, 300);
  lines = output_lines([&] { h.host.click(h.menu_item("Paste Node")); });
  EXPECT_EQ(lines, (std::vector<std::string>{"Pasted node at (400, 300)"}));
  EXPECT_EQ(h.last_report().back().title, "Say #5");
  EXPECT_EQ(h.last_report().back().id, 6u);
}

TEST(CanvasMenus, PasteIsDisabledWithAnEmptyClipboard) {
  CanvasHarness h(sample_resource());
  h.right_click("#canvas-container", 10, 10);
  const auto item = h.menu_item("Paste Node");
  // With nothing copied, Paste carries the disabled attribute.
  EXPECT_TRUE(h.host.attr(item, "disabled").has_value());
  h.host.click(item);  // the web view sends no click to a disabled button
  // The menu stays open because the item's action never ran.
  EXPECT_TRUE(h.host.find(".context-menu"));
}

TEST(CanvasMenus, PastedChoiceKeepsItsSlotsUnlinkedAndTheCopyIsTakenAtCopyTime) {
  CanvasHarness h(sample_resource());
  // Links choice 0 of "Choose #3" to "Say #1" before copying, so the copy has a linked slot.
  h.host.mouse_down(h.host.find_all(h.card("Choose #3"), ".node-choice-output-port")[0], 0, 0);
  h.host.mouse_up(h.in_card("Say #1", ".node-input-port"), 0, 0);
  h.right_click(h.card("Choose #3"), 100, 100);
  h.host.click(h.menu_item("Copy Node"));
  // Edits the first choice text after Copy; the paste must still show the old text.
  h.host.input(h.host.find_all(h.card("Choose #3"), ".node-choice-input")[0], "Changed");
  h.right_click("#canvas-container", 100, 100);
  h.host.click(h.menu_item("Paste Node"));
  const GraphNode& pasted = h.last_report().back();
  EXPECT_EQ(pasted.title, "Choose #4");
  // Neither slot of the paste is linked, including the one that was linked when copied.
  EXPECT_EQ(pasted.choice_outputs,
            (std::vector<std::optional<std::uint64_t>>{std::nullopt, std::nullopt}));
  EXPECT_EQ(std::get<content::Choose>(pasted.content).texts,
            (std::vector<std::string>{"Yes", "No"}));
}

TEST(CanvasMenus, DeleteFromTheNodeMenuUnlinksAndKeepsTheSelection) {
  CanvasHarness h(sample_resource());
  h.right_click(h.card("Say #2"), 10, 10);
  const auto lines = output_lines([&] { h.host.click(h.menu_item("Delete Node")); });
  EXPECT_EQ(lines, (std::vector<std::string>{"Deleted node 2"}));
  EXPECT_FALSE(h.reported("Say #1").next_node);
  // The remaining cards keep their order.
  EXPECT_EQ(h.card_titles(), (std::vector<std::string>{"Enter", "Say #1", "Exit", "Choose #3"}));
  // The selection still names the removed id: a key press deletes nothing more.
  const std::size_t reports = h.reports.size();
  EXPECT_TRUE(output_lines([&] { h.host.key_down("#canvas-container", "Delete"); }).empty());
  EXPECT_EQ(h.reports.size(), reports);
}

TEST(CanvasMenus, TheEnterCardsMenuOffersNoCopyOrDelete) {
  CanvasHarness h(sample_resource());
  h.right_click(h.card("Enter"), 10, 10);
  for (const char* text : {"Copy Node", "Delete Node"}) {
    const auto item = h.menu_item(text);
    // Both items carry the disabled class and the disabled attribute.
    EXPECT_EQ(*h.host.attr(item, "class"), "context-menu-item context-menu-item-disabled");
    EXPECT_TRUE(h.host.attr(item, "disabled").has_value());
  }
}

TEST(CanvasMenus, OpeningAPortMenuLeavesItTheOnlyMenu) {
  CanvasHarness h(sample_resource());
  h.right_click(h.card("Say #1"), 10, 10);  // the node menu
  const auto lines =
      output_lines([&] { h.host.context_menu(h.in_card("Say #1", ".node-output-port"), 20, 30); });
  EXPECT_EQ(lines,
            (std::vector<std::string>{"canvas: output port 0 context menu on node 1 at (20, 30)"}));
  // The node menu has closed and only the port menu is left.
  EXPECT_EQ(h.host.find_all(".context-menu").size(), 1u);
  EXPECT_EQ(*h.host.attr(".context-menu", "class"), "context-menu port-context-menu");
  // The port menu sits at the event's point.
  EXPECT_EQ(*h.host.attr(".context-menu", "style"), "left: 20px; top: 30px;");
}

TEST(CanvasMenus, APressOnTheCanvasClosesEveryMenuAndClearsTheSelection) {
  CanvasHarness h(sample_resource());
  h.right_click(h.card("Say #1"), 10, 10);
  h.host.mouse_down(h.host.find_all(".zoom-button")[0], 0, 0);  // reaches the container
  // The node menu has closed.
  EXPECT_FALSE(h.host.find(".context-menu"));
  EXPECT_FALSE(h.host.has_class(h.card("Say #1"), "node-selected"));
}

}  // namespace
}  // namespace editor

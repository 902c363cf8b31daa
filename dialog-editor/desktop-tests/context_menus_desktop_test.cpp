// The canvas's own context menus in WebKitGTK, met with the real pointer: a right-click on the
// empty canvas, a card's title or a port shows our menu and never the web view's own (a GTK
// menu, a window of its own); presses inside a menu and Escape leave it open, a press outside
// closes it.

#include <gtest/gtest.h>

#include <string>

#include "editor_window.hpp"

namespace editor::desktop_testing {
namespace {

constexpr const char* kClass = "velmora-dialog-editor";

class DesktopContextMenus : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    if (HasFatalFailure()) return;
    new_document();
    if (HasFatalFailure()) return;
    windows_ = shown_windows_of(kClass);
  }

  // No window has joined the program's since the blank document was drawn.
  void expect_no_popup() {
    EXPECT_EQ(shown_windows_of(kClass), windows_) << "a GTK menu popped up";
  }

  std::size_t windows_ = 0;
};

TEST_F(DesktopContextMenus, TheWindowCountSeesAGtkMenu) {
  // What the other tests count would show the web view's menu: File's menu is one such window.
  ASSERT_TRUE(click_in(*window_, 12, 8));
  ASSERT_TRUE(wait_until([&] { return shown_windows_of(kClass) == windows_ + 1; }));
  ASSERT_TRUE(press_keys("Escape"));
  ASSERT_TRUE(wait_until([&] { return shown_windows_of(kClass) == windows_; }));
}

TEST_F(DesktopContextMenus, OnTheEmptyCanvasOurMenuShowsAndPressesInsideOrEscapeKeepIt) {
  const int x = 600;
  const int y = 700;
  std::size_t from = out_mark();
  ASSERT_TRUE(click_page(x, y, 3));
  ASSERT_TRUE(editor_.wait_for_out("canvas: mouse down at (600, 700)", from));
  ASSERT_TRUE(wait_for_menu(x, y, true, "context-menu-canvas.png"));
  expect_no_popup();

  // Escape, a press on the header and a click on the disabled Paste Node leave it open: its
  // Say item takes the next click, creates the card where the menu was opened and closes the
  // menu. Only the header's release reaches the page: WebKit sends no pointer events for a
  // disabled button.
  from = out_mark();
  ASSERT_TRUE(press_keys("Escape"));
  ASSERT_TRUE(click_page(x + 40, y + menu_item::kHeader));
  ASSERT_TRUE(click_page(x + 40, y + menu_item::kPaste));
  ASSERT_TRUE(click_page(x + 40, y + menu_item::kCreateSay));
  ASSERT_TRUE(editor_.wait_for_out("App: First real node", from));
  EXPECT_EQ(out_from(from),
            (Lines{"canvas: mouse up at (640, 753)", "canvas: mouse up at (640, 802)",
                   "App: on_graph_changed called with 3 nodes",
                   "App: First real node original_id=0, title=Say #0"}));
  std::optional<Screenshot> shot;
  ASSERT_TRUE(wait_until([&] {
    shot = screenshot("context-menu-canvas-say-created.png");
    return shot && !our_menu_at(*shot, x, y) &&
           near_colour(page_pixel(*shot, x + card_part::kTitleX, y + card_part::kTitleY),
                       kSayTitle);
  })) << "no Say card drawn where the menu stood";
  expect_no_popup();
}

TEST_F(DesktopContextMenus, APressOutsideClosesTheMenuAndThePlaceOfItsItemsIsCanvasAgain) {
  const auto before = screenshot("context-menu-before.png");
  ASSERT_TRUE(before);
  const int x = 1000;
  const int y = 300;
  ASSERT_TRUE(click_page(x, y, 3));
  ASSERT_TRUE(wait_for_menu(x, y, true, "context-menu-open.png"));
  expect_no_popup();

  std::size_t from = out_mark();
  ASSERT_TRUE(click_page(1300, 900));
  ASSERT_TRUE(editor_.wait_for_out("canvas: mouse down at (1300, 900)", from));
  std::optional<Screenshot> after;
  ASSERT_TRUE(wait_until([&] {
    after = screenshot("context-menu-closed.png");
    return after && after->same_in(*before, page_area(x - 10, y - 10, 200, 260));
  })) << "the menu's place does not show the canvas again";

  // Where Say was, a click meets the canvas and creates nothing.
  from = out_mark();
  ASSERT_TRUE(click_page(x + 40, y + menu_item::kCreateSay));
  ASSERT_TRUE(editor_.wait_for_out("canvas: mouse up at (1040, 402)", from));
  EXPECT_EQ(out_from(from),
            (Lines{"canvas: mouse down at (1040, 402)", "canvas: mouse up at (1040, 402)"}));
  expect_no_popup();
}

TEST_F(DesktopContextMenus, OnACardsTitleTheNodeMenuShowsAndStaysOpenUntilAnItemActs) {
  create_from_canvas_menu(300, 400, menu_item::kCreateSay, 3);
  const int x = 300 + card_part::kTitleX;
  const int y = 400 + card_part::kTitleY;
  ASSERT_TRUE(wait_until([&] {
    const auto shot = screenshot(scratch_shot());
    return shot && near_colour(page_pixel(*shot, x, y), kSayTitle);
  }));

  ASSERT_TRUE(click_page(x, y, 3));
  ASSERT_TRUE(wait_for_menu(x, y, true, "context-menu-card.png"));
  expect_no_popup();
  ASSERT_TRUE(press_keys("Escape"));
  ASSERT_TRUE(click_page(x + 40, y + menu_item::kSeparator));

  // Its Copy Node item still takes a click, acts, and closes the menu.
  const std::size_t from = out_mark();
  ASSERT_TRUE(click_page(x + 40, y + menu_item::kCopyNode));
  ASSERT_TRUE(editor_.wait_for_out("Copied node: Say #0", from));
  ASSERT_TRUE(wait_for_menu(x, y, false, "context-menu-card-closed.png"));
  EXPECT_EQ(out_from(from), (Lines{"canvas: mouse up at (450, 472)", "Copied node: Say #0"}));
  expect_no_popup();
}

TEST_F(DesktopContextMenus, OnTheEnterCardTheDisabledItemsDoNothingAndTheMenuStays) {
  const int x = 40;  // the Enter card's title bar, whose left part lies left of the view
  const int y = 177;
  ASSERT_TRUE(click_page(x, y, 3));
  ASSERT_TRUE(wait_for_menu(x, y, true, "context-menu-enter.png"));
  expect_no_popup();
  // Clicks on the two disabled items reach nothing; the press on the separator after them is
  // the first the page sees.
  const std::size_t from = out_mark();
  ASSERT_TRUE(click_page(x + 40, y + menu_item::kDeleteNode));
  ASSERT_TRUE(click_page(x + 40, y + menu_item::kCopyNode));
  ASSERT_TRUE(click_page(x + 40, y + menu_item::kSeparator));
  ASSERT_TRUE(editor_.wait_for_out("canvas: mouse up at (80, 213)", from));
  EXPECT_EQ(out_from(from), Lines{"canvas: mouse up at (80, 213)"});
  const auto shot = screenshot("context-menu-enter-after-disabled.png");
  ASSERT_TRUE(shot);
  EXPECT_TRUE(our_menu_at(*shot, x, y));
}

TEST_F(DesktopContextMenus, OnAPortThePortMenuShowsAndItsClearItemCutsTheLink) {
  create_from_canvas_menu(300, 400, menu_item::kCreateSay, 3);
  const int input_x = 300 + card_part::kInputPortX;
  const int output_x = 300 + card_part::kOutputPortX;
  const int port_y = 400 + card_part::kPortY;
  // Enter's output port to the Say card's input, with the real pointer.
  std::size_t from = out_mark();
  drag_page(108, 177, input_x, port_y);
  ASSERT_TRUE(editor_.wait_for_out("Set node 0 next_node -> 2", from));
  ASSERT_TRUE(screenshot("context-menu-port-linked.png"));

  from = out_mark();
  ASSERT_TRUE(click_page(input_x, port_y, 3));
  ASSERT_TRUE(
      editor_.wait_for_out("canvas: input port 0 context menu on node 2 at (292, 459)", from));
  ASSERT_TRUE(wait_for_menu(input_x, port_y, true, "context-menu-port.png"));
  expect_no_popup();
  ASSERT_TRUE(press_keys("Escape"));
  from = out_mark();
  ASSERT_TRUE(click_page(input_x + 40, port_y + menu_item::kClearPort));
  ASSERT_TRUE(editor_.wait_for_out("Removed output connection from node 0 to node 2", from));
  ASSERT_TRUE(wait_for_menu(input_x, port_y, false, "context-menu-port-cleared.png"));
  const Lines lines = out_from(from);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "canvas: mouse up at (332, 477)");
  EXPECT_EQ(lines[1], "Clearing input connection(s) on node 2 port 0");

  // The output port's menu, closed by a press outside.
  from = out_mark();
  ASSERT_TRUE(click_page(output_x, port_y, 3));
  ASSERT_TRUE(
      editor_.wait_for_out("canvas: output port 0 context menu on node 2 at (528, 459)", from));
  ASSERT_TRUE(wait_for_menu(output_x, port_y, true, "context-menu-output-port.png"));
  expect_no_popup();
  ASSERT_TRUE(click_page(1300, 900));
  ASSERT_TRUE(wait_for_menu(output_x, port_y, false, scratch_shot()));
}

}  // namespace
}  // namespace editor::desktop_testing

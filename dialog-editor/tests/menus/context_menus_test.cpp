// The three context menus: their items, which are disabled, and what a click on each calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_host.hpp"
#include "menu_harness.hpp"

namespace editor::testing {
namespace {

using ui::headless::El;
using ui::headless::HeadlessHost;

// One rendered menu entry as the tests compare it: tag, class list, visible text and whether the
// disabled attribute is present.
struct Item {
  std::string tag, cls, text;
  bool disabled;
  bool operator==(const Item&) const = default;
};

// Walks the direct children of the menu div under the outside wrapper in document order; a missing
// class reads as an empty string.
std::vector<Item> items(const HeadlessHost& host) {
  std::vector<Item> out;
  for (El el : host.children(".outside > div")) {
    out.push_back({host.tag(el), host.attr(el, "class").value_or(""), host.text_of(el),
                   host.attr(el, "disabled").has_value()});
  }
  return out;
}

// Class lists the menus give their entries: plain, disabled, and the danger item.
const std::string kItem = "context-menu-item";
const std::string kDisabled = "context-menu-item context-menu-item-disabled";
const std::string kDanger = "context-menu-item context-menu-item-danger";

// Mounts the node menu inside the outside wrapper at x 120 and y 45.5, with every callback noting
// its call on the trail.
HeadlessHost node_menu(const Trail& trail, bool is_enter, bool can_paste) {
  return HeadlessHost(ui::component(
      &menu_page<NodeContextMenuProps, &NodeContextMenu>,
      MenuPage<NodeContextMenuProps>{node_menu_props(trail, is_enter, can_paste), trail}));
}

// can_paste alone disables Paste, and is_enter alone disables Copy and Delete; a disabled item
// carries both the disabled class and the disabled attribute. The style shows the props' x and y
// written as left and top in pixels.
TEST(NodeContextMenu, ItemsFollowTheClipboardAndTheEnterCard) {
  struct Case {
    bool is_enter, can_paste;
    std::vector<Item> items;
  };
  const Item separator{"div", "context-menu-separator", "", false};
  const Case cases[] = {
      {false,
       true,
       {{"button", kItem, "Paste Node", false},
        separator,
        {"button", kItem, "Copy Node", false},
        {"button", kDanger, "Delete Node", false}}},
      {false,
       false,
       {{"button", kDisabled, "Paste Node", true},
        separator,
        {"button", kItem, "Copy Node", false},
        {"button", kDanger, "Delete Node", false}}},
      {true,
       true,
       {{"button", kItem, "Paste Node", false},
        separator,
        {"button", kDisabled, "Copy Node", true},
        {"button", kDisabled, "Delete Node", true}}},
  };
  for (const Case& c : cases) {
    auto trail = std::make_shared<EventTrail>();
    HeadlessHost host = node_menu(trail, c.is_enter, c.can_paste);
    EXPECT_EQ(host.attr(".outside > div", "class"), "context-menu");
    EXPECT_EQ(host.attr(".outside > div", "style"), "left: 120px; top: 45.5px;");
    EXPECT_EQ(items(host), c.items);
  }
}

TEST(NodeContextMenu, ItemsCallTheirActionThenClose) {
  struct Case {
    bool is_enter, can_paste;
    const char* text;
    std::vector<std::string> trail;
  } cases[] = {
      {false, true, "Paste Node", {"on_paste(120, 45.5)", "on_close()"}},
      {false, true, "Copy Node", {"on_copy()", "on_close()"}},
      {false, true, "Delete Node", {"on_delete()", "on_close()"}},
      // A disabled button gets no click from the web view: the menu stays open.
      {false, false, "Paste Node", {}},
      // The Enter card's items carry no handler: the click goes on to the canvas.
      {true, true, "Copy Node", {"outside click"}},
      {true, true, "Delete Node", {"outside click"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto trail = std::make_shared<EventTrail>();
    HeadlessHost host = node_menu(trail, c.is_enter, c.can_paste);
    El item;
    for (El el : host.find_all("button"))
      if (host.text_of(el) == c.text) item = el;
    // Clears the trail so only what the click sets off is compared.
    trail->entries.clear();
    // The Enter card's disabled items get no click either; send the one a script could.
    if (c.is_enter) {
      host.send_message({{"type", "click"}, {"target", item.id}, {"clientX", 1}, {"clientY", 2}});
    } else {
      // A menu click never prevents the default, so click reports false whether or not an action
      // ran.
      EXPECT_FALSE(host.click(item, 1, 2));
    }
    std::vector<std::string> expected = c.trail;
    // An enabled item notes its action and close, then the click bubbles to the outside wrapper,
    // whose note comes last; a disabled Paste leaves nothing at all.
    if (!c.is_enter && !expected.empty()) expected.push_back("outside click");
    EXPECT_EQ(trail->entries, expected);
  }
}

// Paste follows can_paste as in the node menu; the six creatable kinds come after a separator and
// a header and are never disabled, and the menu's x 10.25 and y 300 appear as left and top.
TEST(CanvasContextMenu, OffersPasteAndTheSixCreatableKinds) {
  for (bool can_paste : {true, false}) {
    auto trail = std::make_shared<EventTrail>();
    HeadlessHost host(ui::component(
        &menu_page<CanvasContextMenuProps, &CanvasContextMenu>,
        MenuPage<CanvasContextMenuProps>{canvas_menu_props(trail, can_paste), trail}));
    EXPECT_EQ(host.attr(".outside > div", "class"), "context-menu");
    EXPECT_EQ(host.attr(".outside > div", "style"), "left: 10.25px; top: 300px;");
    const std::vector<Item> expected = {
        {"button", can_paste ? kItem : kDisabled, "Paste Node", !can_paste},
        {"div", "context-menu-separator", "", false},
        {"div", "context-menu-header", "Create Node", false},
        {"button", kItem, "Exit", false},
        {"button", kItem, "Say", false},
        {"button", kItem, "Random Say", false},
        {"button", kItem, "Script", false},
        {"button", kItem, "Script Resource", false},
        {"button", kItem, "Choose", false},
    };
    EXPECT_EQ(items(host), expected);
  }
}

TEST(CanvasContextMenu, ItemsCallTheirActionThenClose) {
  struct Case {
    const char* text;
    std::string action;
  } cases[] = {
      {"Paste Node", "on_paste(10.25, 300)"},
      {"Exit", "on_create(Exit)"},
      {"Say", "on_create(Say)"},
      {"Random Say", "on_create(RandomSay)"},
      {"Script", "on_create(Script)"},
      {"Script Resource", "on_create(ScriptRes)"},
      {"Choose", "on_create(Choose)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto trail = std::make_shared<EventTrail>();
    HeadlessHost host(
        ui::component(&menu_page<CanvasContextMenuProps, &CanvasContextMenu>,
                      MenuPage<CanvasContextMenuProps>{canvas_menu_props(trail, true), trail}));
    El item;
    for (El el : host.find_all("button"))
      if (host.text_of(el) == c.text) item = el;
    EXPECT_FALSE(host.click(item, 3, 4));
    // Each click runs the item's action, then on_close, then reaches the wrapper; Paste passes the
    // menu's own x and y, not the click's 3 and 4.
    EXPECT_EQ(trail->entries, (std::vector<std::string>{c.action, "on_close()", "outside click"}));
  }
}

// Input ports offer Clear Input(s) while Output and ChoiceOutput ports share Clear Output; the
// port number 2 in the props is never passed to on_clear.
TEST(PortContextMenu, ClearsTheInputsOrTheOutput) {
  struct Case {
    PortKind kind;
    const char* text;
  } cases[] = {
      {PortKind::Input, "Clear Input(s)"},
      {PortKind::Output, "Clear Output"},
      {PortKind::ChoiceOutput, "Clear Output"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto trail = std::make_shared<EventTrail>();
    HeadlessHost host(
        ui::component(&menu_page<PortContextMenuProps, &PortContextMenu>,
                      MenuPage<PortContextMenuProps>{port_menu_props(trail, c.kind), trail}));
    EXPECT_EQ(host.attr(".outside > div", "class"), "context-menu port-context-menu");
    EXPECT_EQ(host.attr(".outside > div", "style"), "left: 7px; top: 8px;");
    EXPECT_EQ(items(host), (std::vector<Item>{{"button", kDanger, c.text, false}}));
    // The selector hits the single button, which is never disabled, so the clear runs for every
    // kind.
    EXPECT_FALSE(host.click("button", 1, 1));
    EXPECT_EQ(trail->entries,
              (std::vector<std::string>{"on_clear()", "on_close()", "outside click"}));
  }
}

// Presses anywhere in a menu stay in it; right-clicks and releases go on to the canvas.
TEST(ContextMenus, PressesStopAtTheMenuAndNothingElseDoes) {
  auto trail = std::make_shared<EventTrail>();
  HeadlessHost host(
      ui::component(&menu_page<CanvasContextMenuProps, &CanvasContextMenu>,
                    MenuPage<CanvasContextMenuProps>{canvas_menu_props(trail, false), trail}));
  for (const char* part :
       {".context-menu", ".context-menu-header", ".context-menu-separator", ".context-menu-item"}) {
    SCOPED_TRACE(part);
    trail->entries.clear();
    // A right press (button 2) stops at the menu and leaves no outside note, while the context
    // menu event and the release both reach the wrapper; none of the three prevents the default.
    EXPECT_FALSE(host.mouse_down(part, 5, 5, 2));
    EXPECT_FALSE(host.context_menu(part, 5, 5));
    EXPECT_FALSE(host.mouse_up(part, 5, 5));
    EXPECT_EQ(trail->entries, (std::vector<std::string>{"outside contextmenu", "outside mouseup"}));
  }
  trail->entries.clear();
  // A click on the header, which is not a button, runs no action and still bubbles to the wrapper.
  host.click(".context-menu-header");
  EXPECT_EQ(trail->entries, (std::vector<std::string>{"outside click"}));
}

}  // namespace
}  // namespace editor::testing

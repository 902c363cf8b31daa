// Each gesture on a card calls its one callback with the right arguments and lets through to
// the canvas only what the card leaves alone.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "headless_host.hpp"
#include "node_harness.hpp"

namespace editor::testing {
namespace {

using ui::headless::HeadlessHost;

// The gestures perform can send; right_mouse_down is a press with button 2.
enum class Gesture {
  click,
  mouse_down,
  right_mouse_down,
  mouse_up,
  context_menu,
  input,
  drag_start
};

// One gesture on one element of a card, the entries it should leave on the trail, and whether the
// host should report the default prevented.
struct Case {
  const char* name;
  NodeContent content;
  const char* selector;
  std::size_t match;  // which match of the selector
  Gesture gesture;
  std::vector<std::string> trail;
  bool prevented;
};

// Sends each gesture at the fixed point (12.5, 34), which is why that pair appears in the expected
// callback arguments; input types "ab". Returns the host's report of whether the default was
// prevented.
bool perform(HeadlessHost& host, ui::headless::El el, Gesture gesture) {
  switch (gesture) {
    case Gesture::click:
      return host.click(el, 12.5, 34);
    case Gesture::mouse_down:
      return host.mouse_down(el, 12.5, 34);
    case Gesture::right_mouse_down:
      return host.mouse_down(el, 12.5, 34, 2);
    case Gesture::mouse_up:
      return host.mouse_up(el, 12.5, 34);
    case Gesture::context_menu:
      return host.context_menu(el, 12.5, 34);
    case Gesture::input:
      return host.input(el, "ab");
    case Gesture::drag_start:
      return host.drag_start(el, 12.5, 34);
  }
  // Reached only for a value outside the enum.
  return false;
}

TEST(NodeCardEvents, EachGestureCallsItsCallbackAndStopsWhereItShould) {
  // Two lines and two choices let the cases aim at the second field, the second delete button and
  // the second choice port.
  const content::Say say{{"one", "two"}};
  const content::Choose choose{{"yes", "no"}, {}};
  // Presses on ports, the title, the content, fields and the resize handle stop at the card; only
  // a press on the card's edge reaches the outside. Clicks call on_select or their button's action
  // and never reach the outside, while typing calls its callback and then reaches the outside.
  // Context menus, output and choice port presses, the resize press and the title's drag start
  // prevent the default.
  const Case cases[] = {
      {"card click", say, ".node", 0, Gesture::click, {"on_select()"}, false},
      {"card context menu",
       say,
       ".node",
       0,
       Gesture::context_menu,
       {"on_context_menu(12.5, 34)"},
       true},
      {"card edge press", say, ".node", 0, Gesture::mouse_down, {"outside mousedown"}, false},
      {"input port press",
       say,
       ".node-input-port",
       0,
       Gesture::mouse_down,
       {"on_input_drag_start(0, 12.5, 34)"},
       false},
      {"input port release",
       say,
       ".node-input-port",
       0,
       Gesture::mouse_up,
       {"on_input_mouse_up(0, 12.5, 34)"},
       false},
      {"input port context menu",
       say,
       ".node-input-port",
       0,
       Gesture::context_menu,
       {"on_input_context_menu(0, 12.5, 34)"},
       true},
      {"input port click selects",
       say,
       ".node-input-port",
       0,
       Gesture::click,
       {"on_select()"},
       false},
      {"title press",
       say,
       ".node-title",
       0,
       Gesture::mouse_down,
       {"on_drag_start(12.5, 34)"},
       false},
      {"title right press",
       say,
       ".node-title",
       0,
       Gesture::right_mouse_down,
       {"on_drag_start(12.5, 34)"},
       false},
      // The engine's own drag of the bar is cancelled and reaches nothing.
      {"title drag start", say, ".node-title", 0, Gesture::drag_start, {}, true},
      {"content press", say, ".node-content", 0, Gesture::mouse_down, {}, false},
      {"field press", say, ".node-input-single", 1, Gesture::mouse_down, {}, false},
      {"field click selects", say, ".node-input-single", 1, Gesture::click, {"on_select()"}, false},
      {"add line", say, ".node-add-button", 0, Gesture::click, {"on_add_line()"}, false},
      {"add choice", choose, ".node-add-button", 0, Gesture::click, {"on_add_line()"}, false},
      {"output port press",
       say,
       ".node-output-port",
       0,
       Gesture::mouse_down,
       {"on_output_drag_start(0, 12.5, 34)"},
       true},
      {"output port right press",
       say,
       ".node-output-port",
       0,
       Gesture::right_mouse_down,
       {"on_output_drag_start(0, 12.5, 34)"},
       true},
      {"output port context menu",
       say,
       ".node-output-port",
       0,
       Gesture::context_menu,
       {"on_output_context_menu(0, 12.5, 34)"},
       true},
      {"resize handle press",
       say,
       ".node-resize-handle",
       0,
       Gesture::mouse_down,
       {"on_resize_start(12.5, 34)"},
       true},
      {"script typing",
       content::Script{},
       ".node-code-area",
       0,
       Gesture::input,
       {"on_script_change(ab)", "outside input"},
       false},
      {"script name typing",
       content::ScriptRes{},
       ".node-input-single",
       0,
       Gesture::input,
       {"on_script_change(ab)", "outside input"},
       false},
      {"line typing",
       say,
       ".node-input-single",
       1,
       Gesture::input,
       {"on_line_change(1, ab)", "outside input"},
       false},
      {"random line typing",
       content::RandomSay{{"a"}},
       ".node-input-single",
       0,
       Gesture::input,
       {"on_line_change(0, ab)", "outside input"},
       false},
      {"line delete", say, ".node-delete-button", 1, Gesture::click, {"on_remove_line(1)"}, false},
      {"choice typing",
       choose,
       ".node-choice-input",
       1,
       Gesture::input,
       {"on_line_change(1, ab)", "outside input"},
       false},
      {"choice delete",
       choose,
       ".node-delete-button",
       0,
       Gesture::click,
       {"on_remove_line(0)"},
       false},
      {"choice port press",
       choose,
       ".node-choice-output-port",
       1,
       Gesture::mouse_down,
       {"on_choice_drag_start(1, 12.5, 34)"},
       true},
      {"choice port context menu",
       choose,
       ".node-choice-output-port",
       1,
       Gesture::context_menu,
       {"on_choice_context_menu(1, 12.5, 34)"},
       true},
      {"choice port click selects",
       choose,
       ".node-choice-output-port",
       0,
       Gesture::click,
       {"on_select()"},
       false},
  };
  // Each case gets a fresh trail and host, so no entries carry over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto trail = std::make_shared<EventTrail>();
    HeadlessHost host(
        ui::component(&card_page, CardPage{recording_props(trail, c.content), trail}));
    // Matches come in document order, so match 1 of the Say card's single-line fields is its
    // second line, giving on_line_change(1, ab).
    auto matches = host.find_all(c.selector);
    // Stops the test before indexing past the matches when the selector finds too few.
    ASSERT_LT(c.match, matches.size());
    ::testing::internal::CaptureStdout();
    // Stdout is captured around the gesture because port presses print a log line, as the next
    // test shows.
    const bool prevented = perform(host, matches[c.match], c.gesture);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(trail->entries, c.trail);
    EXPECT_EQ(prevented, c.prevented);
  }
}

// A port press writes its log line, with the card logged as node 3, before calling the handler.
// The handlers are swapped for ones that print, so the captured text shows that order.
TEST(NodeCardEvents, PortPressesLogBeforeTheCallback) {
  struct Case {
    const char* selector;
    const char* output;
  } cases[] = {
      {".node-input-port", "node 3: input port mouse down\ncallback\n"},
      {".node-output-port", "node 3: output port mouse down\ncallback\n"},
  };
  for (const auto& c : cases) {
    auto trail = std::make_shared<EventTrail>();
    NodeProps card = recording_props(trail, content::Say{});
    // The replacement ignores the port index and coordinates and only prints.
    auto print = [](std::size_t, double, double) { std::cout << "callback\n"; };
    card.handlers.on_input_drag_start = print;
    card.handlers.on_output_drag_start = print;
    HeadlessHost host(ui::component(&card_page, CardPage{card, trail}));
    ::testing::internal::CaptureStdout();
    host.mouse_down(c.selector, 1, 2);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.output);
  }
}

// Each input event carries the field's full value rather than the keystroke, so the second event
// sends "hi " whole. The placeholder numbers choices from 1, so index 1 reads Choice 2.
TEST(NodeCardEvents, TypingSendsTheWholeTextEachTime) {
  auto trail = std::make_shared<EventTrail>();
  HeadlessHost host(ui::component(
      &card_page, CardPage{recording_props(trail, content::Choose{{"a", ""}, {}}), trail}));
  auto second = host.find_all(".node-choice-input")[1];
  EXPECT_EQ(host.attr(second, "placeholder"), "Choice 2...");
  // After each callback the input event still reaches the outside wrapper, so the entries
  // alternate.
  host.input(second, "h");
  host.input(second, "hi ");
  EXPECT_EQ(trail->entries, (std::vector<std::string>{"on_line_change(1, h)", "outside input",
                                                      "on_line_change(1, hi )", "outside input"}));
}

}  // namespace
}  // namespace editor::testing

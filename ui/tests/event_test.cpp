// Events: the fields handlers get, bubbling with stop and prevent run in C++, listener
// registration with the page, resize observation, and messages the page should not send.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_host.hpp"
#include "ui.hpp"

namespace {

using ui::Event;
using ui::EventType;
using ui::Signal;
using ui::headless::HeadlessHost;
using namespace ui::html;

// Handlers write here; SetUp clears both before each test.
std::vector<std::string> g_log;
std::vector<Event> g_events;

struct Stops {
  Signal<bool> stop_inner{false};
  Signal<bool> prevent_inner{false};
  bool operator==(const Stops&) const = default;
};

ui::Element Nested(const Stops& s) {
  // Both flags are read at render time and captured by value, so a change reaches the inner
  // handler only after a re-render.
  const bool stop = s.stop_inner.get();
  const bool prevent = s.prevent_inner.get();
  return div()
      .cls("outer")
      .on_click([] { g_log.push_back("outer"); })
      .on_mouse_down([](Event& e) { g_events.push_back(e); })(
          div().cls("inner").on_click([stop, prevent](Event& e) {
            g_log.push_back("inner");
            // Stops bubbling after this handler: outer's click handler does not run.
            if (stop) e.stop_propagation();
            if (prevent) e.prevent_default();
          })(
              // No listener of its own: the event still bubbles from it.
              span().cls("label")("label"),
              button().cls("leaf").on_click([] { g_log.push_back("leaf"); })("go")));
}

// Fixture that empties the shared log and event list before each test.
class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_events.clear();
  }
};

TEST_F(EventTest, BubblesFromTheTargetUpAndStopsWhereAHandlerSaysSo) {
  Stops stops;
  HeadlessHost host(ui::component(&Nested, stops));
  // Nothing prevents default here, so click returns false; after prevent_default it returns true.
  EXPECT_FALSE(host.click(".leaf"));
  EXPECT_EQ(g_log, (std::vector<std::string>{"leaf", "inner", "outer"}));

  g_log.clear();
  // The label has no listener, yet its click still reaches inner and outer.
  host.click(".label");
  EXPECT_EQ(g_log, (std::vector<std::string>{"inner", "outer"}));

  stops.stop_inner.set(true);
  stops.prevent_inner.set(true);
  // Re-render so the inner handler captures the new flags.
  host.run_until_idle();
  g_log.clear();
  EXPECT_TRUE(host.click(".leaf"));
  // leaf ran first, inner stopped propagation, and outer never ran.
  EXPECT_EQ(g_log, (std::vector<std::string>{"leaf", "inner"}));
}

TEST_F(EventTest, HandlersGetThePagesFields) {
  Stops stops;
  HeadlessHost host(ui::component(&Nested, stops));
  // Arguments are client x, client y and the button number.
  host.mouse_down(".leaf", 10.5, 3.25, 2);
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].type, EventType::mouse_down);
  EXPECT_DOUBLE_EQ(g_events[0].client_x, 10.5);
  EXPECT_DOUBLE_EQ(g_events[0].client_y, 3.25);
  EXPECT_EQ(g_events[0].button, 2);
}

struct Fields {
  Signal<bool> observe{true};
  bool operator==(const Fields&) const = default;
};

ui::Element Form(const Fields& f) {
  auto record = [](Event& e) { g_events.push_back(e); };
  // Kept in a variable so on_resize can be added only when observe is true.
  auto box = div();  // a builder kept in a variable, for a conditional listener
  box.cls("box").on_wheel(record).on_key_down(record);
  if (f.observe.get()) box.on_resize(record);
  return div().cls("form").on_resize(record)(
      box(input().cls("field").value("start").on_input(record)),
      button().cls("off").disabled(true).on_click(record)("off"));
}

TEST_F(EventTest, WheelKeyInputAndResizeCarryTheirData) {
  Fields fields;
  HeadlessHost host(ui::component(&Form, fields));
  host.wheel(".box", -120.5);
  host.key_down(".field", "v", {.ctrl = true, .shift = true});
  host.key_down(".box", "Delete", {.meta = true, .alt = true});
  host.input(".field", "typed text");
  // These five calls produce events 0 to 4 in the order the checks below index them.
  host.resize(".box", 800, 600.5);
  ASSERT_EQ(g_events.size(), 5u);

  EXPECT_DOUBLE_EQ(g_events[0].delta_y, -120.5);
  EXPECT_EQ(g_events[1].key, "v");
  // "v" is a single code point, so it counts as a character; "Delete" is a named key.
  EXPECT_TRUE(g_events[1].key_is_character());
  EXPECT_TRUE(g_events[1].modifiers.ctrl && g_events[1].modifiers.shift);
  EXPECT_FALSE(g_events[1].modifiers.meta || g_events[1].modifiers.alt);
  EXPECT_EQ(g_events[2].key, "Delete");
  EXPECT_FALSE(g_events[2].key_is_character());
  EXPECT_TRUE(g_events[2].modifiers.meta && g_events[2].modifiers.alt);
  EXPECT_EQ(g_events[3].value, "typed text");
  ASSERT_TRUE(g_events[4].border_box.has_value());
  EXPECT_DOUBLE_EQ(g_events[4].border_box->width, 800);
  EXPECT_DOUBLE_EQ(g_events[4].border_box->height, 600.5);
  // Resize does not bubble to the observed parent.
  EXPECT_EQ(g_events[4].type, EventType::resize);
}

TEST_F(EventTest, AResizeWithoutASizeHasNoBorderBox) {
  Fields fields;
  HeadlessHost host(ui::component(&Form, fields));
  // A raw resize message with only a type and a target, no width or height.
  host.send_message({{"type", "resize"}, {"target", host.get(".box").id}});
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_FALSE(g_events[0].border_box.has_value());
}

TEST_F(EventTest, KeyTextIsOneCodePointForCharacters) {
  // "\xC3\xA9" (two bytes) and "\xE2\x88\x92" (three bytes) are each one code point; empty and
  // "ab" are not exactly one.
  const std::pair<const char*, bool> cases[] = {
      {"a", true},       {"C", true},          {"\xC3\xA9", true}, {"\xE2\x88\x92", true},
      {"Delete", false}, {"Backspace", false}, {"", false},        {"ab", false}};
  for (const auto& [key, character] : cases) {
    Event e;
    e.key = key;
    EXPECT_EQ(e.key_is_character(), character) << key;
  }
}

TEST_F(EventTest, ListenersRegisterEachTypeOnceAndResizeUsesObserve) {
  Fields fields;
  HeadlessHost host(ui::component(&Form, fields));
  const std::string& batch = host.last_batch();
  for (const char* type : {"wheel", "keydown", "input", "click"}) {
    // Each listen op, e.g. ["listen","wheel"], must appear exactly once in the first batch.
    const std::string op = std::string("[\"listen\",\"") + type + "\"]";
    const auto first = batch.find(op);
    ASSERT_NE(first, std::string::npos) << type;
    EXPECT_EQ(batch.find(op, first + 1), std::string::npos) << type;
  }
  // Resize never appears in a listen op; it goes through observation instead.
  EXPECT_EQ(batch.find("\"resize\""), std::string::npos);
  EXPECT_TRUE(host.observed(".box"));
  EXPECT_TRUE(host.observed(".form"));

  fields.observe.set(false);
  host.run_until_idle();
  EXPECT_FALSE(host.observed(".box"));
  // resize returns false for an element no longer observed, and no handler runs.
  EXPECT_FALSE(host.resize(".box", 1, 1));  // the page sends no resize for it any more
  EXPECT_TRUE(g_events.empty());
}

TEST_F(EventTest, TheBrowserDeliversNoClickToADisabledButton) {
  Fields fields;
  HeadlessHost host(ui::component(&Form, fields));
  host.click(".off");
  EXPECT_TRUE(g_events.empty());
  // The disabled attribute is present with an empty value.
  EXPECT_EQ(host.attr(".off", "disabled"), "");
}

struct FieldProps {
  Signal<std::string> text;
  Signal<int> unrelated;
  bool operator==(const FieldProps&) const = default;
};

ui::Element Field(const FieldProps& p) {
  // Read only so this component depends on it: setting it forces a render without changing the
  // text.
  p.unrelated.get();
  // Accepts only texts without digits: anything else is put back on the next render.
  return input().cls("field").value(p.text.get()).on_input([text = p.text](Event& e) {
    // Any digit refuses the input: text keeps its old value and no render is triggered.
    if (e.value.find_first_of("0123456789") == std::string::npos) text.set(e.value);
  });
}

TEST_F(EventTest, ARefusedInputIsPutBackOnTheNextRender) {
  FieldProps props{Signal<std::string>("abc"), Signal<int>(0)};
  HeadlessHost host(ui::component(&Field, props));
  EXPECT_EQ(host.value(".field"), "abc");
  host.input(".field", "abcd");
  EXPECT_EQ(props.text.peek(), "abcd");
  EXPECT_EQ(host.value(".field"), "abcd");

  // The text signal still holds "abcd", so nothing re-renders and the mirror keeps the typed
  // value.
  host.input(".field", "abcd1");  // refused: the field shows what the user typed until a render
  EXPECT_EQ(host.value(".field"), "abcd1");
  props.unrelated.set(1);
  host.run_until_idle();
  // The forced render writes the signal's "abcd" back over the refused input.
  EXPECT_EQ(host.value(".field"), "abcd");
}

TEST_F(EventTest, MessagesThatAreNotEventsAreAnsweredAndIgnored) {
  Stops stops;
  HeadlessHost host(ui::component(&Nested, stops));
  const std::string html = host.html();
  // Not JSON, not an object, no target, an unknown type, a string target, an unknown id, fields of
  // the wrong type or range, and invalid UTF-8 in a field.
  const std::string messages[] = {
      "not json",
      "[]",
      R"({"type":"click"})",
      R"({"type":"bogus","target":1})",
      R"({"type":"click","target":"1"})",
      R"({"type":"click","target":123456})",
      R"({"type":"mousedown","target":1,"clientX":"x","button":1e300})",
      "{\"type\":\"click\",\"target\":1,\"key\":\"\xff\"}",
  };
  for (const std::string& message : messages) {
    std::string reply;
    // handle_message answers through the callback; each message must still get a reply.
    host.runtime().handle_message(message, [&](std::string r) { reply = std::move(r); });
    EXPECT_EQ(reply, R"({"prevent_default":false})") << message;
  }
  host.run_until_idle();
  // Page unchanged: no message ran a handler or altered the tree.
  EXPECT_EQ(host.html(), html);
}

}  // namespace

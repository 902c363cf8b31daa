// The key filter keeps the canvas's delete, copy and paste shortcuts away from text fields,
// and never takes the keystroke from the field.

#include "components/node/canvas_shortcuts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "headless_host.hpp"
#include "node_harness.hpp"

namespace editor::testing {
namespace {

using ui::headless::HeadlessHost;

// A keydown to try and whether the filter should stop its propagation.
struct Case {
  const char* key;
  ui::Modifiers modifiers;
  bool stopped;
};

// Stopped: c, v or x in either case with Ctrl or Meta, whatever Shift or Alt add, and Backspace or
// Delete with any modifiers. Passed: other letters even with Ctrl, the three letters without Ctrl
// or Meta, other named keys, a two-letter key, and a key outside plain ASCII.
const Case kCases[] = {
    {"c", {.ctrl = true}, true},
    {"C", {.ctrl = true, .shift = true}, true},
    {"v", {.meta = true}, true},
    {"x", {.ctrl = true}, true},
    {"X", {.meta = true, .alt = true}, true},
    {"a", {.ctrl = true}, false},
    {"c", {}, false},
    {"v", {.shift = true}, false},
    {"Backspace", {}, true},
    {"Delete", {}, true},
    {"Delete", {.ctrl = true}, true},
    {"Backspace", {.meta = true, .shift = true}, true},
    {"Enter", {.ctrl = true}, false},
    {"ArrowLeft", {}, false},
    {"cv", {.ctrl = true}, false},
    {"\u00e7", {.ctrl = true}, false},
};

TEST(CanvasShortcuts, FilterDecidesByKeyAndModifiers) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    ui::Event event;
    event.type = ui::EventType::key_down;
    event.key = c.key;
    event.modifiers = c.modifiers;
    stop_canvas_shortcuts(event);
    EXPECT_EQ(event.propagation_stopped(), c.stopped);
    // Only propagation is stopped; the default stays, so the character or deletion still reaches
    // the field.
    EXPECT_FALSE(event.default_prevented());
  }
}

// Every text field of a card carries the filter.
TEST(CanvasShortcuts, EveryCardFieldCarriesTheFilter) {
  struct Field {
    NodeContent content;
    const char* selector;
  } fields[] = {
      {content::Script{}, ".node-code-area"},
      {content::ScriptRes{}, ".node-input-single"},
      {content::Say{{""}}, ".node-input-single"},
      {content::RandomSay{{""}}, ".node-input-single"},
      {content::Choose{{""}, {}}, ".node-choice-input"},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.selector);
    auto trail = std::make_shared<EventTrail>();
    HeadlessHost host(
        ui::component(&card_page, CardPage{recording_props(trail, f.content), trail}));
    // Each field gets one stopped paste, one stopped delete and one select-all that passes.
    for (const Case& c : {Case{"v", {.meta = true}, true}, Case{"Delete", {}, true},
                          Case{"a", {.ctrl = true}, false}}) {
      trail->entries.clear();
      EXPECT_FALSE(host.key_down(f.selector, c.key, c.modifiers));
      // An empty trail means the keydown never reached the outside wrapper; key_down returning
      // false shows the field keeps its default.
      EXPECT_EQ(trail->entries.empty(), c.stopped) << c.key;
    }
  }
}

}  // namespace
}  // namespace editor::testing

// The canvas's keys: delete, copy and paste, and the keys that text fields keep.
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

// Sends key presses either to the canvas container or to a card's text field and checks the trace
// lines, the value key_down returns, and how many reports follow. Delete and Backspace, alone or
// with Shift, delete the selected card and return true; with Ctrl or Meta they do nothing. Copy
// and paste take Ctrl or Meta, with Shift allowed and the key sent in upper case, and return
// false. The Enter card can be neither deleted nor copied. Keys typed into a text field cause no
// canvas action.
struct KeyCase {
  const char* name;
  std::string key;
  ui::Modifiers modifiers;
  std::vector<std::string> lines;
  // The value key_down is expected to return for this key.
  bool prevented;
  // Whether the key is expected to add exactly one report.
  bool reports;
};

// Lets gtest print a case by its name.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasKeys : public ::testing::TestWithParam<KeyCase> {};

// With "Say #2" selected and "Say #1" on the clipboard.
TEST_P(CanvasKeys, ActOnTheSelectionAndTheClipboard) {
  const KeyCase& c = GetParam();
  CanvasHarness h(sample_resource());
  h.host.click(h.card("Say #1"));
  // Puts "Say #1" on the clipboard before the selection moves to "Say #2".
  h.host.key_down("#canvas-container", "c", {.ctrl = true});
  h.host.click(h.card("Say #2"));
  const std::size_t reports = h.reports.size();
  bool prevented = false;
  const auto lines =
      output_lines([&] { prevented = h.host.key_down("#canvas-container", c.key, c.modifiers); });
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(prevented, c.prevented);
  // Only deletes and pastes add a report; copies print a line but report nothing.
  EXPECT_EQ(h.reports.size(), reports + (c.reports ? 1 : 0));
}

// With no pan, paste lands at (800, 600); plain c and Ctrl+X have no action.
INSTANTIATE_TEST_SUITE_P(
    Keys, CanvasKeys,
    ::testing::Values(
        KeyCase{"Delete", "Delete", {}, {"Deleted node 2"}, true, true},
        KeyCase{"Backspace", "Backspace", {.shift = true}, {"Deleted node 2"}, true, true},
        KeyCase{"CtrlDelete", "Delete", {.ctrl = true}, {}, false, false},
        KeyCase{"MetaBackspace", "Backspace", {.meta = true}, {}, false, false},
        KeyCase{"CtrlC", "c", {.ctrl = true}, {"Copied node: Say #2"}, false, false},
        KeyCase{"CtrlShiftC",
                "C",
                {.ctrl = true, .shift = true},
                {"Copied node: Say #2"},
                false,
                false},
        KeyCase{"MetaC", "c", {.meta = true}, {"Copied node: Say #2"}, false, false},
        KeyCase{"PlainC", "c", {}, {}, false, false},
        KeyCase{"CtrlV", "v", {.ctrl = true}, {"Pasted node at (800, 600)"}, false, true},
        KeyCase{"MetaShiftV",
                "V",
                {.meta = true, .shift = true},
                {"Pasted node at (800, 600)"},
                false,
                true},
        KeyCase{"CtrlX", "x", {.ctrl = true}, {}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasKeyboard, DeleteClearsTheSelectionAndUnlinks) {
  CanvasHarness h(sample_resource());
  h.host.click(h.card("Say #2"));
  // Deleting "Say #2" also clears the link from "Say #1" into it.
  h.host.key_down("#canvas-container", "Delete");
  EXPECT_FALSE(h.reported("Say #1").next_node);
  h.host.click(h.card("Say #1"));
  h.host.mouse_down("#canvas-container", 0, 0);  // clears the selection
  // With nothing selected, Delete prints nothing.
  EXPECT_TRUE(output_lines([&] { h.host.key_down("#canvas-container", "Delete"); }).empty());
}

TEST(CanvasKeyboard, TheEnterCardIsNeitherDeletedNorCopied) {
  CanvasHarness h(sample_resource());
  h.host.click(h.card("Say #1"));
  h.host.key_down("#canvas-container", "c", {.ctrl = true});
  h.host.click(h.card("Enter"));
  const auto lines = output_lines([&] {
    // Backspace on the Enter card returns false and deletes nothing.
    EXPECT_FALSE(h.host.key_down("#canvas-container", "Backspace"));
    h.host.key_down("#canvas-container", "c", {.ctrl = true});
  });
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(h.card_titles().front(), "Enter");
  h.host.key_down("#canvas-container", "v", {.ctrl = true});  // the earlier card is kept
  // The paste gives the content of "Say #1", copied earlier, not of the Enter card.
  EXPECT_EQ(h.last_report().back().content, NodeContent(content::Say{{"line 1"}}));
}

TEST(CanvasKeyboard, PasteLandsAtTheCentreOfThePannedView) {
  CanvasHarness h(sample_resource());
  h.host.click(h.card("Say #1"));
  h.host.key_down("#canvas-container", "c", {.ctrl = true});
  // Dragging the empty canvas 100 pixels to the right pans the view, so the view centre moves 100
  // units left in graph x: 800 becomes 700.
  h.host.mouse_down("#canvas-container", 0, 0);
  h.host.mouse_move("#canvas-container", 100, 0);
  h.host.mouse_up("#canvas-container", 100, 0);
  const auto lines =
      output_lines([&] { h.host.key_down("#canvas-container", "v", {.meta = true}); });
  EXPECT_EQ(lines, (std::vector<std::string>{"Pasted node at (700, 600)"}));
}

TEST(CanvasKeyboard, TextFieldsKeepTheirKeys) {
  CanvasHarness h(sample_resource());
  h.host.click(h.card("Say #1"));
  // The single-line text field of "Say #1".
  const auto field = h.in_card("Say #1", ".node-input-single");
  const std::size_t reports = h.reports.size();
  const auto lines = output_lines([&] {
    h.host.key_down(field, "Backspace");
    h.host.key_down(field, "c", {.ctrl = true});
    h.host.key_down(field, "v", {.meta = true});
  });
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(h.reports.size(), reports);
  // All five cards remain, so the field's keys neither deleted nor pasted anything.
  EXPECT_EQ(h.card_titles().size(), 5u);
}

}  // namespace
}  // namespace editor

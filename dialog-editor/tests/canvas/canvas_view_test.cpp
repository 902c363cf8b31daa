// The view: default texts, zoom buttons and wheel, pan, the warning banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_harness.hpp"
#include "resource_builders.hpp"

namespace editor {
namespace {

using testing_support::CanvasHarness;
using testing_support::output_lines;

// Gathers the texts of the children of .canvas-info in page order; the tests read index 0 as the
// Pos line and index 1 as the Zoom line.
std::vector<std::string> info_texts(const CanvasHarness& h) {
  std::vector<std::string> texts;
  for (auto el : h.host.children(".canvas-info")) texts.push_back(h.host.text_of(el));
  return texts;
}

// A harness opened without a resource starts the layer, the link SVG and both grid patterns at pan
// (0, 0) and scale 1, and the container carries tabindex 0 so it can take keyboard focus.
TEST(CanvasView, DefaultViewTexts) {
  CanvasHarness h;
  EXPECT_EQ(info_texts(h), (std::vector<std::string>{"Pos: (0, 0)", "Zoom: 100%"}));
  EXPECT_EQ(h.layer_style(), "transform: translate(0px, 0px) scale(1);");
  EXPECT_EQ(*h.host.attr(".canvas-connections-svg", "style"),
            "overflow: visible; transform: translate(0px, 0px) scale(1);");
  EXPECT_EQ(*h.host.attr("#grid", "patternTransform"), "translate(0 0) scale(1)");
  EXPECT_EQ(*h.host.attr("#major-grid", "patternTransform"), "translate(0 0) scale(1)");
  EXPECT_EQ(*h.host.attr("#canvas-container", "tabindex"), "0");
  std::vector<std::string> buttons;
  for (auto el : h.host.find_all(".zoom-button")) buttons.push_back(h.host.text_of(el));
  // The middle button is U+2212, a minus sign, not an ASCII hyphen; the third one is the reset to
  // 1:1.
  EXPECT_EQ(buttons, (std::vector<std::string>{"+", "\u2212", "1:1"}));
  EXPECT_TRUE(h.host.has_class(h.host.find_all(".zoom-button")[2], "reset"));
  // No resource yet: no cards, no banner, nothing reported.
  EXPECT_TRUE(h.host.find_all(".canvas-node-wrapper").empty());
  EXPECT_FALSE(h.host.find(".canvas-warning-banner"));
  EXPECT_TRUE(h.reports.empty());
}

// layer_style is matched as exact text, so it keeps the raw double residue, while zoom_text and
// pos_text are the rounded readouts.
struct ZoomCase {
  const char* name;
  std::string presses;  // '+', '-' and 'r' (1:1)
  std::string layer_style;
  std::string zoom_text;
  std::string pos_text;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const ZoomCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasZoomButtons : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CanvasZoomButtons, FloatTextsFollowEachStep) {
  const ZoomCase& c = GetParam();
  CanvasHarness h;
  const auto buttons = h.host.find_all(".zoom-button");
  // Any press other than '+' or '-' clicks the third button, the 1:1 reset.
  for (char press : c.presses) h.host.click(buttons[press == '+' ? 0 : press == '-' ? 1 : 2]);
  EXPECT_EQ(h.layer_style(), c.layer_style);
  EXPECT_EQ(info_texts(h), (std::vector<std::string>{c.pos_text, c.zoom_text}));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CanvasZoomButtons,
    ::testing::Values(
        ZoomCase{"InOnce", "+", "transform: translate(-80.00000000000011px, -60px) scale(1.1);",
                 "Zoom: 110%", "Pos: (-80, -60)"},
        ZoomCase{"InTwice", "++",
                 "transform: translate(-160.0000000000001px, -120.00000000000011px) "
                 "scale(1.2000000000000002);",
                 "Zoom: 120%", "Pos: (-160, -120)"},
        ZoomCase{"InThrice", "+++",
                 "transform: translate(-240.00000000000023px, -180.0000000000001px) "
                 "scale(1.3000000000000003);",
                 "Zoom: 130%", "Pos: (-240, -180)"},
        ZoomCase{"InThenReset", "+r", "transform: translate(0px, 0px) scale(1);", "Zoom: 100%",
                 "Pos: (0, 0)"},
        ZoomCase{"OutNine", "---------",
                 "transform: translate(719.9999999999999px, 539.9999999999999px) "
                 "scale(0.10000000000000014);",
                 "Zoom: 10%", "Pos: (720, 540)"},
        ZoomCase{"OutTen", "----------", "transform: translate(720px, 540px) scale(0.1);",
                 "Zoom: 10%", "Pos: (720, 540)"},
        ZoomCase{"OutTwelve", "------------", "transform: translate(720px, 540px) scale(0.1);",
                 "Zoom: 10%", "Pos: (720, 540)"},
        ZoomCase{"InToTheTop", std::string(25, '+'),
                 "transform: translate(-1600.0000000000005px, -1200px) scale(3);", "Zoom: 300%",
                 "Pos: (-1600, -1200)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WheelCase {
  const char* name;
  std::vector<double> deltas;
  std::string zoom_text;
  std::string scale;
};

void PrintTo(const WheelCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasWheel : public ::testing::TestWithParam<WheelCase> {};

// Each wheel event moves the zoom by one 0.1 step whatever its size. A negative delta zooms in,
// and zero or a positive delta zooms out, stopping at 3 and 0.1 (300% and 10%).
TEST_P(CanvasWheel, OneStepPerEvent) {
  const WheelCase& c = GetParam();
  CanvasHarness h;
  for (double delta : c.deltas) {
    EXPECT_FALSE(h.host.wheel("#canvas-container", delta, 10, 10));  // default kept
  }
  EXPECT_EQ(info_texts(h)[1], c.zoom_text);
  EXPECT_NE(h.layer_style().find(c.scale), std::string::npos) << h.layer_style();
}

INSTANTIATE_TEST_SUITE_P(
    Deltas, CanvasWheel,
    ::testing::Values(
        WheelCase{"UpZoomsIn", {-1}, "Zoom: 110%", "scale(1.1);"},
        WheelCase{"LargeDeltaIsOneStep", {-500}, "Zoom: 110%", "scale(1.1);"},
        WheelCase{"DownZoomsOut", {3}, "Zoom: 90%", "scale(0.9);"},
        WheelCase{"ZeroZoomsOut", {0}, "Zoom: 90%", "scale(0.9);"},
        WheelCase{"StaysAtTheTop", std::vector<double>(30, -1), "Zoom: 300%", "scale(3);"},
        WheelCase{"StaysAtTheBottom", std::vector<double>(30, 1), "Zoom: 10%", "scale(0.1);"}),
    [](const auto& info) { return std::string(info.param.name); });

// The pan is the pointer's offset from the press: (140.5 − 100, 80 − 100) gives (40.5, −20). Only
// the press and the release are logged, and the move after the release leaves the pan alone.
TEST(CanvasView, PanFollowsThePointerAndLogsPressAndRelease) {
  CanvasHarness h;
  const auto lines = output_lines([&] {
    h.host.mouse_down("#canvas-container", 100, 100);
    h.host.mouse_move("#canvas-container", 130, 90);
    h.host.mouse_move("#canvas-container", 140.5, 80);
    h.host.mouse_up("#canvas-container", 140.5, 80);
    h.host.mouse_move("#canvas-container", 500, 500);  // the pan has ended
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"canvas: mouse down at (100, 100)",
                                             "canvas: mouse up at (140.5, 80)"}));
  EXPECT_EQ(h.layer_style(), "transform: translate(40.5px, -20px) scale(1);");
  EXPECT_EQ(*h.host.attr("#grid", "patternTransform"), "translate(40.5 -20) scale(1)");
  // The readout shows 40.5 as 40, while 719.99… in the zoom cases shows as 720, so it rounds to
  // the nearest whole number rather than truncating.
  EXPECT_EQ(info_texts(h)[0], "Pos: (40, -20)");
}

// After the resize the zoom centre is (400, 300), so 400 − 400 × 1.1 = −40. The drag of (50, 30)
// screen pixels then adds to the pan without being scaled by the zoom, giving (10, 0).
TEST(CanvasView, PanAtZoomIsOneToOneAndZoomKeepsTheResizedCentre) {
  CanvasHarness h;
  h.host.resize("#canvas-container", 800, 600);
  h.host.click(h.host.find_all(".zoom-button")[0]);  // 1.1 about (400, 300)
  EXPECT_EQ(h.layer_style(),
            "transform: translate(-40.00000000000006px, -30px) "
            "scale(1.1);");
  h.host.mouse_down("#canvas-container", 0, 0);
  h.host.mouse_move("#canvas-container", 50, 30);
  EXPECT_EQ(info_texts(h)[0], "Pos: (10, 0)");
}

TEST(CanvasView, WarningBannerShowsTheBuildWarningAsText) {
  // With no nodes there is no entry to find or fall back to, and the banner shows the build's
  // warning word for word.
  CanvasHarness h(common::DialogResource{-1, 0, {}});
  EXPECT_EQ(h.host.text_of(".canvas-warning-banner"),
            "Entry node ID 0 was missing and no nodes exist to select as a fallback.");
}

}  // namespace
}  // namespace editor

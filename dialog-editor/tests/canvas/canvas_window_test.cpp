// Which cards are on the page: every card within one view's width and height of the visible
// area, the pinned ones wherever they stand, none far out (but in a small conversation); a pan or
// zoom brings cards in with the step that needs them; every link is drawn, on or off the page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "canvas_harness.hpp"
#include "components/canvas/connections/connection_lines.hpp"
#include "float_text.hpp"
#include "graph/node_geometry.hpp"
#include "resource_builders.hpp"

namespace editor {
namespace {

using testing_support::CanvasHarness;
using testing_support::resource_of;
using testing_support::say_node;

constexpr double kViewWidth = 1600;
constexpr double kViewHeight = 1200;
const char* const kContainer = "#canvas-container";

// Say cards 1..count linked one to the next, placed in a grid `columns` wide, 300 by 200
// apart, from (0, 0).
common::DialogResource grid_of(int count, int columns) {
  std::vector<common::DialogNode> nodes;
  for (int k = 1; k <= count; ++k) {
    const double x = ((k - 1) % columns) * 300.0;
    const double y = ((k - 1) / columns) * 200.0;
    nodes.push_back(say_node(k, k < count ? std::optional<std::int64_t>(k + 1) : std::nullopt,
                             common::NodeMeta{x, y, {}, {}}));
  }
  return resource_of(1, std::move(nodes));
}

struct View {
  double pan_x = 0, pan_y = 0, zoom = 1;
};

// The view as the node layer carries it.
View view_of(const CanvasHarness& h) {
  View v;
  const std::string style = h.layer_style();
  EXPECT_EQ(std::sscanf(style.c_str(), "transform: translate(%lfpx, %lfpx) scale(%lf);", &v.pan_x,
                        &v.pan_y, &v.zoom),
            3)
      << style;
  return v;
}

// How far, in views, the card's box stands outside the visible area (0 when it meets it).
double views_away(const GraphNode& node, const View& v) {
  const double w = kViewWidth / v.zoom, h = kViewHeight / v.zoom;
  const double left = -v.pan_x / v.zoom, top = -v.pan_y / v.zoom;
  const double right = left + w, bottom = top + h;
  const double gap_x = std::max({0.0, left - (node.x + node_width(node)), node.x - right});
  const double gap_y = std::max({0.0, top - (node.y + node_height(node)), node.y - bottom});
  return std::max(gap_x / w, gap_y / h);
}

std::set<std::string> titles_on_page(const CanvasHarness& h) {
  const std::vector<std::string> titles = h.card_titles();
  return {titles.begin(), titles.end()};
}

// Every card within one view of the visible area is on the page; none beyond three is, but
// for the one that `pinned` names.
void expect_window(const CanvasHarness& h, const std::string& after,
                   const std::string& pinned = "") {
  SCOPED_TRACE(after);
  const View v = view_of(h);
  const std::set<std::string> shown = titles_on_page(h);
  int near = 0;
  for (const GraphNode& node : h.last_report()) {
    const double away = views_away(node, v);
    if (away <= 1.0) {
      ++near;
      EXPECT_TRUE(shown.count(node.title)) << node.title << " is " << away << " views away";
    } else if (away > 3.0 && node.title != pinned) {
      EXPECT_FALSE(shown.count(node.title)) << node.title << " is " << away << " views away";
    }
  }
  EXPECT_GT(near, 0);
}

void pan_by(CanvasHarness& h, double dx, double dy) {
  h.host.mouse_down(kContainer, 800, 600);
  h.host.mouse_move(kContainer, 800 + dx, 600 + dy);
  h.host.mouse_up(kContainer, 800 + dx, 600 + dy);
}

// Lines as drawn, and as the reported graph gives them.
std::vector<std::string> drawn_lines(const CanvasHarness& h) {
  std::vector<std::string> drawn;
  for (ui::headless::El line : h.host.find_all(".canvas-connections-svg > svg:line")) {
    if (h.host.attr(line, "stroke-dasharray")) continue;
    drawn.push_back(*h.host.attr(line, "x1") + "," + *h.host.attr(line, "y1") + " " +
                    *h.host.attr(line, "x2") + "," + *h.host.attr(line, "y2"));
  }
  return drawn;
}

std::vector<std::string> wanted_lines(const CanvasHarness& h) {
  std::vector<std::string> wanted;
  for (const ConnectionLine& line : connection_lines(h.last_report())) {
    wanted.push_back(common::plain_float(line.x1) + "," + common::plain_float(line.y1) + " " +
                     common::plain_float(line.x2) + "," + common::plain_float(line.y2));
  }
  return wanted;
}

struct WindowCase {
  const char* name;
  void (*move)(CanvasHarness&);
};

void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(CanvasWindow, CardsNearTheViewAreOnThePageAndFarOnesAreNot) {
  CanvasHarness h(grid_of(1200, 40));
  h.host.resize(kContainer, kViewWidth, kViewHeight);
  expect_window(h, "the first view");
  // Right after a search, no card beyond what the rule needs (its ports stand 16 units out).
  const View first = view_of(h);
  for (const std::string& title : titles_on_page(h)) {
    if (title == "Enter" || title == "Exit") continue;
    EXPECT_LE(views_away(h.reported(title), first), 1.0 + 16.0 / kViewHeight) << title;
  }
  GetParam().move(h);
  expect_window(h, GetParam().name);
  EXPECT_EQ(drawn_lines(h), wanted_lines(h));
}

INSTANTIATE_TEST_SUITE_P(Views, CanvasWindow,
                         ::testing::Values(WindowCase{"pan_right_by_small_steps",
                                                      [](CanvasHarness& h) {
                                                        for (int i = 0; i < 12; ++i)
                                                          pan_by(h, -300, 0);
                                                      }},
                                           WindowCase{
                                               "pan_far_down_in_one_move",
                                               [](CanvasHarness& h) { pan_by(h, -4000, -4500); }},
                                           WindowCase{"zoom_out_five_steps",
                                                      [](CanvasHarness& h) {
                                                        for (int i = 0; i < 5; ++i)
                                                          h.host.wheel(kContainer, 1);
                                                      }},
                                           WindowCase{"zoom_in_to_the_limit",
                                                      [](CanvasHarness& h) {
                                                        pan_by(h, -3000, -2000);
                                                        for (int i = 0; i < 25; ++i)
                                                          h.host.wheel(kContainer, -1);
                                                      }},
                                           WindowCase{"zoom_out_then_pan",
                                                      [](CanvasHarness& h) {
                                                        for (int i = 0; i < 7; ++i)
                                                          h.host.wheel(kContainer, 1);
                                                        pan_by(h, -1500, -700);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasWindowSteps, APanBringsTheCardsItNeedsInItsOwnBatch) {
  CanvasHarness h(grid_of(1200, 40));
  h.host.resize(kContainer, kViewWidth, kViewHeight);
  ASSERT_FALSE(titles_on_page(h).count("Say #681"));  // row 17, far below
  h.host.mouse_down(kContainer, 800, 600);
  const std::size_t before = h.host.batches_received();
  h.host.mouse_move(kContainer, 800, 600 - 3400);
  EXPECT_EQ(h.host.batches_received(), before + 1);
  EXPECT_TRUE(titles_on_page(h).count("Say #681"));
  h.host.mouse_up(kContainer, 800, 600 - 3400);
  expect_window(h, "one pan of 3,400 pixels");
}

TEST(CanvasWindowSteps, AStepThatBringsNoCardSendsNoCardOrLine) {
  CanvasHarness h(grid_of(1200, 40));
  h.host.resize(kContainer, kViewWidth, kViewHeight);
  h.host.mouse_down(kContainer, 800, 600);
  h.host.mouse_move(kContainer, 790, 597);
  const std::string batch = h.host.last_batch();
  h.host.mouse_up(kContainer, 790, 597);
  EXPECT_NE(batch.find("translate(-10px, -3px)"), std::string::npos) << batch;
  EXPECT_EQ(batch.find("node"), std::string::npos) << batch;
  EXPECT_EQ(batch.find("x1"), std::string::npos) << batch;
}

// The card "Say #1" at (0, 0) pinned by a gesture that a pan does not end, then the view
// taken far from it.
struct PinCase {
  const char* name;
  void (*pin)(CanvasHarness&);
  bool stays;
};

void PrintTo(const PinCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasWindowPins : public ::testing::TestWithParam<PinCase> {};

TEST_P(CanvasWindowPins, APinnedCardStaysOnThePageWhereverTheViewGoes) {
  CanvasHarness h(grid_of(1200, 40));
  h.host.resize(kContainer, kViewWidth, kViewHeight);
  GetParam().pin(h);
  for (int i = 0; i < 25; ++i) h.host.wheel(kContainer, -1);
  h.host.mouse_down(kContainer, 800, 600);
  h.host.mouse_move(kContainer, 800 - 9000, 600 - 9000);
  ASSERT_GT(views_away(h.reported("Say #1"), view_of(h)), 3.0);
  EXPECT_EQ(titles_on_page(h).count("Say #1") == 1, GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(
    Pins, CanvasWindowPins,
    ::testing::Values(
        PinCase{"none", [](CanvasHarness&) {}, false},
        PinCase{"moved", [](CanvasHarness& h) { h.host.mouse_down(h.title_bar("Say #1"), 20, 20); },
                true},
        PinCase{"resized",
                [](CanvasHarness& h) {
                  h.host.mouse_down(h.in_card("Say #1", ".node-resize-handle"), 200, 100);
                },
                true},
        PinCase{"linked",
                [](CanvasHarness& h) {
                  h.host.mouse_down(h.in_card("Say #1", ".node-output-port"), 230, 60);
                },
                true},
        PinCase{
            "focused",
            [](CanvasHarness& h) { h.host.focus_in(h.in_card("Say #1", ".node-input-single")); },
            true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasWindowSteps, TheSelectedCardIsOnThePageWhereverAnOpenPutsIt) {
  CanvasHarness h(grid_of(1200, 40));
  h.host.resize(kContainer, kViewWidth, kViewHeight);
  h.host.click(h.card("Say #2"));
  // The selection keeps its graph id through the rebuild; that id's card now stands far out.
  common::DialogResource moved = grid_of(1200, 40);
  moved.nodes[1].meta = common::NodeMeta{90000, 70000, {}, {}};
  h.open(moved);
  ASSERT_GT(views_away(h.reported("Say #2"), view_of(h)), 3.0);
  EXPECT_TRUE(titles_on_page(h).count("Say #2"));
  EXPECT_TRUE(h.host.has_class(h.card("Say #2"), "node-selected"));
  expect_window(h, "an Open with the selected card far out", "Say #2");
}

// Up to 256 cards (the Enter and Exit cards among them) every card is on the page, wherever
// the view goes; one more and the far ones are not.
struct SizeCase {
  const char* name;
  int says;  // Say cards, besides Enter and Exit
  bool whole;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasWindowSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CanvasWindowSizes, ASmallConversationIsOnThePageWhole) {
  CanvasHarness h(grid_of(GetParam().says, 16));
  h.host.resize(kContainer, kViewWidth, kViewHeight);
  pan_by(h, 8000, 8000);  // every card now stands far below and to the right of the view
  ASSERT_GT(views_away(h.reported("Say #1"), view_of(h)), 3.0);
  const std::size_t cards = h.last_report().size();
  ASSERT_EQ(cards, static_cast<std::size_t>(GetParam().says) + 2);
  const std::size_t on_page = h.host.find_all(".node").size();
  if (GetParam().whole) {
    EXPECT_EQ(on_page, cards);
  } else {
    EXPECT_EQ(on_page, 0u);
  }
  EXPECT_EQ(drawn_lines(h), wanted_lines(h));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CanvasWindowSizes,
                         ::testing::Values(SizeCase{"thirty_two_cards", 30, true},
                                           SizeCase{"two_hundred_fifty_six_cards", 254, true},
                                           SizeCase{"two_hundred_fifty_seven_cards", 255, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasWindowLinks, EveryLinkIsDrawnAndTheLayerHoldsItWhereverTheCardsStand) {
  // No positions: the automatic layout puts the chain's cards one column after another.
  std::vector<common::DialogNode> nodes;
  for (int k = 1; k <= 2000; ++k) nodes.push_back(say_node(k, k < 2000 ? k + 1 : -1));
  CanvasHarness h(resource_of(1, std::move(nodes)));
  ASSERT_LT(h.host.find_all(".node").size(), 100u);
  const std::vector<ConnectionLine> lines = connection_lines(h.last_report());
  ASSERT_EQ(lines.size(), 2001u);
  EXPECT_EQ(drawn_lines(h), wanted_lines(h));
  // The layer is the square of half side R about the origin; every line lies within it.
  double reach = 0;
  const std::string box = *h.host.attr(".canvas-connections-svg", "viewBox");
  ASSERT_EQ(std::sscanf(box.c_str(), "-%lf", &reach), 1) << box;
  EXPECT_EQ(box, "-" + common::plain_float(reach) + " -" + common::plain_float(reach) + " " +
                     common::plain_float(2 * reach) + " " + common::plain_float(2 * reach));
  double farthest = 0;
  for (const ConnectionLine& line : lines) {
    farthest = std::max(
        {farthest, std::fabs(line.x1), std::fabs(line.x2), std::fabs(line.y1), std::fabs(line.y2)});
  }
  EXPECT_GT(farthest, 262144.0);
  EXPECT_GE(reach, farthest + 8);
  EXPECT_EQ(std::exp2(std::round(std::log2(reach))), reach);

  // Moving the last card farther out widens the box with it.
  pan_by(h, -(farthest - 800), 0);
  const std::string last = "Say #2000";
  h.host.mouse_down(h.title_bar(last), 100, 100);
  h.host.mouse_move(kContainer, 100 + farthest, 100);
  h.host.mouse_up(kContainer, 100 + farthest, 100);
  EXPECT_EQ(drawn_lines(h), wanted_lines(h));
  double wider = 0;
  std::sscanf(h.host.attr(".canvas-connections-svg", "viewBox")->c_str(), "-%lf", &wider);
  EXPECT_GE(wider, h.reported(last).x + node_width(h.reported(last)) + 16);
}

}  // namespace
}  // namespace editor

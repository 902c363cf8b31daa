/*
 * Tests the pure geometry and naming of canvas cards: titles from kind and resource id, default
 * heights by kind and choice count, the floor on an explicit height, and the port anchors that
 * links attach to. The anchor expectations are worked from the default width of 220 and the
 * heights tested above.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graph/node_geometry.hpp"
#include "graph/node_title.hpp"

namespace editor {
namespace {

// Derives the kind from the body, so a test cannot build a card whose kind disagrees with its
// content.
GraphNode card_of(NodeContent body, double x = 0, double y = 0) {
  GraphNode card;
  card.content = std::move(body);
  card.kind = kind_of(card.content);
  card.x = x;
  card.y = y;
  return card;
}

GraphNode choose_card(std::size_t choices, double x = 0, double y = 0) {
  return card_of(content::Choose{std::vector<std::string>(choices, "a"), {}}, x, y);
}

// Enter and Exit titles never show the id; other kinds show "#id" when the id is zero or more and
// "(new)" when it is negative.
TEST(NodeTitle, KindNameWithResourceIdOrNew) {
  struct Case {
    NodeKind kind;
    std::int64_t id;
    const char* title;
  } cases[] = {
      {NodeKind::Enter, -1, "Enter"},
      {NodeKind::Exit, -10, "Exit"},
      {NodeKind::Exit, 3, "Exit"},
      {NodeKind::Say, 12, "Say #12"},
      {NodeKind::Say, -5, "Say (new)"},
      {NodeKind::Script, -3, "Script (new)"},
      {NodeKind::Choose, 0, "Choose #0"},
      {NodeKind::RandomSay, 7, "RandomSay #7"},
      {NodeKind::ScriptRes, 9, "ScriptRes #9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(node_title(c.kind, c.id), c.title) << static_cast<int>(c.kind) << " " << c.id;
  }
}

// Choose cards stay at 150 for zero or one choice and grow by 36 per choice up to five, e.g. 150 +
// 3 × 36 = 258 for four; Enter and Exit are 34 and the other bodies 118.
TEST(NodeGeometry, HeightByKindAndChoiceCount) {
  struct Case {
    GraphNode card;
    double height;
  } cases[] = {
      {card_of(content::Enter{}), 34},
      {card_of(content::Exit{}), 34},
      {card_of(content::Say{}), 118},
      {card_of(content::RandomSay{}), 118},
      {card_of(content::Script{}), 118},
      {card_of(content::ScriptRes{}), 118},
      {choose_card(0), 150},
      {choose_card(1), 150},
      {choose_card(2), 186},
      {choose_card(3), 222},
      {choose_card(4), 258},
      {choose_card(5), 294},
      {choose_card(6), 298},
      {choose_card(7), 334},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(node_height(c.card), c.height) << static_cast<int>(c.card.kind);
  }
}

TEST(NodeGeometry, ExplicitHeightHasAFloorOfSixtyAndWidthHasNone) {
  GraphNode card = card_of(content::Say{});
  card.width = 20;
  card.height = 20;
  EXPECT_EQ(node_width(card), 20);
  EXPECT_EQ(node_height(card), 60);
  card.height = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(node_height(card), 60);
  card.height = 500;
  EXPECT_EQ(node_height(card), 500);
  card.width.reset();
  EXPECT_EQ(node_width(card), 220);
}

TEST(NodeGeometry, PortAnchors) {
  const GraphNode say = card_of(content::Say{}, 100, 200);
  // For the Say card at (100, 200) with width 220 and height 118: output x = 220 + 100 + 8 = 328,
  // y = 118 × 0.5 + 200 = 259, and input x = -8 + 100 = 92.
  EXPECT_EQ(output_port_anchor(say), (Point{328, 259}));
  EXPECT_EQ(input_port_anchor(say), (Point{92, 259}));

  GraphNode choose = choose_card(3);
  // Choice anchors sit at x = 220 + 0 + 8 and y = i × 36 + (0 + 34 + 40) + 16, giving 90 for
  // choice 0 and 162 for choice 2; the card's height plays no part, as the next two lines show.
  EXPECT_EQ(choice_port_anchor(choose, 0), (Point{228, 90}));
  EXPECT_EQ(choice_port_anchor(choose, 2), (Point{228, 162}));
  choose.height = 1000;
  EXPECT_EQ(choice_port_anchor(choose, 2), (Point{228, 162}));

  GraphNode small = card_of(content::Say{}, 0, 0);
  small.height = 20;
  // The height of 20 is floored to 60, so the input anchor's y is 60 × 0.5 + 0 = 30.
  EXPECT_EQ(input_port_anchor(small), (Point{-8, 30}));
}

// The anchors must reproduce the exact order of the sums, not just the same value on paper.
TEST(NodeGeometry, AnchorSumsKeepTheirOrder) {
  GraphNode card = card_of(content::Say{}, 0.1, 0.7);
  card.width = 0.2;
  card.height = 60.3;
  const Point out = output_port_anchor(card);
  EXPECT_EQ(out.x, (0.2 + 0.1) + 8.0);
  EXPECT_EQ(out.y, 60.3 * 0.5 + 0.7);
  EXPECT_EQ(input_port_anchor(card).x, -8.0 + 0.1);
  const Point choice = choice_port_anchor(card, 3);
  EXPECT_EQ(choice.y, (3.0 * 36.0 + ((0.7 + 34.0) + 40.0)) + 16.0);
}

TEST(PortKind, NamesForLogLines) {
  EXPECT_EQ(port_kind_name(PortKind::Input), "Input");
  EXPECT_EQ(port_kind_name(PortKind::Output), "Output");
  EXPECT_EQ(port_kind_name(PortKind::ChoiceOutput), "ChoiceOutput");
}

}  // namespace
}  // namespace editor

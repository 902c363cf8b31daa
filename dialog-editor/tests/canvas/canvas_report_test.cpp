// What the canvas hands its parent: a value of its own, which later edits leave alone, and
// which shares every card the edit did not change with the graph before it.
#include <gtest/gtest.h>

#include <vector>

#include "canvas_harness.hpp"
#include "canvas_sample.hpp"

namespace editor {
namespace {

using testing_support::CanvasHarness;
using testing_support::sample_resource;

std::vector<GraphNode> deep_copy(const CardList& list) {
  return std::vector<GraphNode>(list.begin(), list.end());
}

TEST(ReportedGraph, AReportedGraphStaysAsItWasThroughLaterEdits) {
  CanvasHarness h(sample_resource());
  h.host.input(h.in_card("Say #1", ".node-input-single"), "typed");
  const std::size_t typed = h.reports.size() - 1;
  const std::vector<GraphNode> as_reported = deep_copy(h.reports[typed]);
  ASSERT_EQ(h.reported("Say #1").content, NodeContent(content::Say{{"typed"}}));

  // Every kind of edit afterwards: text, move, resize, link, new card, delete.
  h.host.input(h.in_card("Say #1", ".node-input-single"), "typed more");
  h.host.mouse_down(h.title_bar("Say #1"), 100, 100);
  h.host.mouse_move("#canvas-container", 140, 130);
  h.host.mouse_up("#canvas-container", 140, 130);
  h.host.mouse_down(h.in_card("Say #2", ".node-resize-handle"), 500, 500);
  h.host.mouse_move("#canvas-container", 540, 530);
  h.host.mouse_up("#canvas-container", 540, 530);
  h.host.mouse_down(h.in_card("Say #2", ".node-output-port"), 0, 0);
  h.host.mouse_up(h.in_card("Choose #3", ".node-input-port"), 0, 0);
  h.right_click("#canvas-container", 300, 300);
  h.host.click(h.menu_item("Say"));
  h.host.mouse_down(h.title_bar("Choose #3"), 0, 0);
  h.host.key_down("#canvas-container", "Delete");
  ASSERT_GT(h.reports.size(), typed + 6);

  EXPECT_EQ(deep_copy(h.reports[typed]), as_reported);
  EXPECT_NE(deep_copy(h.last_report()), as_reported);
}

TEST(ReportedGraph, ConsecutiveReportsShareEveryCardTheStepLeftAlone) {
  CanvasHarness h(sample_resource());
  h.host.mouse_down(h.title_bar("Say #2"), 100, 100);
  h.host.mouse_move("#canvas-container", 110, 100);
  h.host.mouse_move("#canvas-container", 120, 100);
  const CardList& first = h.reports[h.reports.size() - 2];
  const CardList& second = h.reports.back();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // The moved card was raised, so it is the last one.
    EXPECT_EQ(first.share(i) == second.share(i), i + 1 != first.size()) << first[i].title;
  }
  EXPECT_EQ(second.back().title, "Say #2");
  EXPECT_EQ(second.back().x - first.back().x, 10);

  h.host.input(h.in_card("Say #1", ".node-input-single"), "x");
  const CardList& typed = h.reports.back();
  for (std::size_t i = 0; i < typed.size(); ++i) {
    EXPECT_EQ(typed.share(i) == second.share(i), typed[i].title != "Say #1") << typed[i].title;
  }
}

}  // namespace
}  // namespace editor

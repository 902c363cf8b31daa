// State cells: created once per component, subscribing only the components that read them,
// and re-rendering parents before children once the handler is over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_host.hpp"
#include "ui.hpp"

namespace {

using ui::Signal;
using ui::headless::HeadlessHost;
using namespace ui::html;

std::vector<std::string> g_renders;

struct Cells {
  Signal<int> parent_cell{0};
  Signal<int> child_cell{0};
  Signal<bool> child_reads{true};
  bool operator==(const Cells&) const = default;
};

struct ChildProps {
  Cells cells;
  int from_parent = 0;
  bool operator==(const ChildProps&) const = default;
};

ui::Element Child(const ChildProps& p) {
  g_renders.push_back("child");
  std::string shown = std::to_string(p.from_parent);
  if (p.cells.child_reads.get()) shown += "/" + std::to_string(p.cells.child_cell.get());
  return span().cls("child")(shown);
}

ui::Element Parent(const Cells& cells) {
  g_renders.push_back("parent");
  // The parent passes its cell's value down, so a write of both renders both.
  const int value = cells.parent_cell.get();
  return div()(button().cls("both").on_click([cells] {
    cells.child_cell.set(cells.child_cell.peek() + 1);
    cells.parent_cell.set(cells.parent_cell.peek() + 1);
    // Nothing renders inside the handler.
    EXPECT_TRUE(g_renders.empty());
  })("both"),
               ui::component(&Child, ChildProps{cells, value}));
}

class SignalTest : public ::testing::Test {
 protected:
  void SetUp() override { g_renders.clear(); }
  Cells cells;
};

TEST_F(SignalTest, OnlyReadersRenderAgain) {
  HeadlessHost host(ui::component(&Parent, cells));
  EXPECT_EQ(g_renders, (std::vector<std::string>{"parent", "child"}));

  g_renders.clear();
  cells.child_cell.set(5);
  host.run_until_idle();
  EXPECT_EQ(g_renders, std::vector<std::string>{"child"});
  EXPECT_EQ(host.text_of(".child"), "0/5");

  // The child stops reading its cell: writing it no longer renders anything.
  cells.child_reads.set(false);
  host.run_until_idle();
  g_renders.clear();
  cells.child_cell.set(6);
  host.run_until_idle();
  EXPECT_TRUE(g_renders.empty());
}

TEST_F(SignalTest, ParentsRenderBeforeChildrenAndEachOnce) {
  HeadlessHost host(ui::component(&Parent, cells));
  g_renders.clear();
  host.click(".both");
  // The child is dirty and gets new props: one render, after its parent.
  EXPECT_EQ(g_renders, (std::vector<std::string>{"parent", "child"}));
  EXPECT_EQ(host.text_of(".child"), "1/1");
}

TEST_F(SignalTest, CellsKeepTheirValuesAcrossRenders) {
  static std::vector<Signal<int>> seen;
  seen.clear();
  struct Counter {
    static ui::Element render() {
      auto count = ui::use_signal(10);  // the initial value counts on the first render only
      auto& renders = ui::use_hook([] { return 0; });
      ++renders;
      seen.push_back(count);
      return button().on_click([count] { count.set(count.peek() + 1); })(
          std::to_string(count.get()) + " after " + std::to_string(renders));
    }
  };
  HeadlessHost host(ui::component(&Counter::render));
  host.click("button");
  host.click("button");
  EXPECT_EQ(host.text_of("button"), "12 after 3");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen.front() == seen.back());
}

// The rebuild pattern: a render writes a cell before reading it, and writes a parent's cell
// that the parent does not read. Neither renders anything again.
struct RebuildProps {
  Signal<int> reported;
  bool operator==(const RebuildProps&) const = default;
};

ui::Element Rebuilding(const RebuildProps& p) {
  g_renders.push_back("rebuilding");
  auto nodes = ui::use_signal(0);
  auto version = ui::use_signal(0);
  if (version.get() != nodes.peek()) nodes.set(version.peek());
  p.reported.set(nodes.get());
  return button().on_click([version] { version.set(version.peek() + 1); })(
      std::to_string(nodes.get()));
}

ui::Element Reporter() {
  g_renders.push_back("reporter");
  auto reported = ui::use_signal(-1);
  return div()(ui::component(&Rebuilding, RebuildProps{reported}));
}

TEST_F(SignalTest, WritesDuringARenderBeforeAnyReadRenderNothingAgain) {
  HeadlessHost host(ui::component(&Reporter));
  g_renders.clear();
  host.click("button");
  EXPECT_EQ(g_renders, std::vector<std::string>{"rebuilding"});
  EXPECT_EQ(host.text_of("button"), "1");
}

ui::Element Runaway() {
  auto cell = ui::use_signal(0);
  const int seen = cell.get();
  cell.set(seen + 1);  // dirties itself on every render
  return div()(std::to_string(seen));
}

TEST_F(SignalTest, AComponentThatAlwaysDirtiesItselfDoesNotHangTheFlush) {
  HeadlessHost host(ui::component(&Runaway));
  EXPECT_FALSE(host.runtime().has_pending_work());
}

}  // namespace

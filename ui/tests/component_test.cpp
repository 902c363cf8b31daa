// Child components: memoised props, callbacks compared by identity and re-pointed at the
// newest closures, keyed children keeping their state and their DOM elements.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "headless_host.hpp"
#include "ui.hpp"

namespace {

using ui::Callback;
using ui::Signal;
using ui::headless::HeadlessHost;
using namespace ui::html;

// Counts child renders across one test and is reset in `SetUp`.
int g_child_renders = 0;
std::vector<std::string> g_calls;

// Compares by `version` alone, like a canvas that rebuilds only for a new document.
struct VersionProps {
  int version = 0;
  std::string label;
  Callback<std::string> on_pick;
  // Neither the label nor the callback takes part, so a label change on its own keeps the child as
  // it is.
  bool operator==(const VersionProps& o) const { return version == o.version; }
  // Exposes `on_pick` so that a child kept on equal props can have it re-pointed at the parent's
  // newest closure, which the second test checks.
  auto callbacks() const { return std::tie(on_pick); }
};

ui::Element Versioned(const VersionProps& p) {
  ++g_child_renders;
  // The listener holds a copy of the callback: re-pointing must reach it too.
  return button().cls("pick").on_click([cb = p.on_pick] { cb("picked"); })(p.label);
}

struct Doc {
  Signal<int> version{1};
  Signal<std::string> label{"a"};
  Signal<int> generation{0};
  // `Signal` equality is by cell, so copies of the same `Doc` always compare equal; the parent
  // re-renders because it reads the cells, not because its props change.
  bool operator==(const Doc&) const = default;
};

ui::Element VersionParent(const Doc& d) {
  // This read subscribes the parent to `generation`; the reads of version and label below
  // subscribe it to those cells as well.
  const int generation = d.generation.get();
  // A new closure on every render, capturing what this render saw.
  auto pick = [generation](std::string what) {
    g_calls.push_back(what + " by render " + std::to_string(generation));
  };
  return div()(ui::component(&Versioned, VersionProps{d.version.get(), d.label.get(), pick}));
}

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_child_renders = 0;
    g_calls.clear();
  }
};

TEST_F(ComponentTest, EqualPropsKeepTheSubtreeAndUnequalOnesRenderAgain) {
  Doc doc;
  HeadlessHost host(ui::component(&VersionParent, doc));
  EXPECT_EQ(g_child_renders, 1);

  // The parent renders because it read `label`, but version 1 still equals version 1, so the child
  // keeps its first render and its text "a".
  doc.label.set("b");  // the parent renders; the props are equal by version
  host.run_until_idle();
  EXPECT_EQ(g_child_renders, 1);
  EXPECT_EQ(host.text_of(".pick"), "a");

  // The props now differ, so the child renders with the current label "b", which brings the count
  // to 2.
  doc.version.set(2);
  host.run_until_idle();
  EXPECT_EQ(g_child_renders, 2);
  EXPECT_EQ(host.text_of(".pick"), "b");
}

TEST_F(ComponentTest, AMemoisedChildCallsTheParentsNewestClosure) {
  Doc doc;
  HeadlessHost host(ui::component(&VersionParent, doc));
  // Two parent renders with version unchanged keep the child memoised, yet the click has to reach
  // the closure built by render 2.
  doc.generation.set(1);
  host.run_until_idle();
  doc.generation.set(2);
  host.run_until_idle();
  ASSERT_EQ(g_child_renders, 1);
  host.click(".pick");
  EXPECT_EQ(g_calls, std::vector<std::string>{"picked by render 2"});
}

// Defaulted equality: a closure made afresh on every render never compares equal.
struct FreshProps {
  int value = 0;
  Callback<> on_click;
  // Defaulted equality compares `on_click`, and callbacks compare by identity.
  bool operator==(const FreshProps&) const = default;
};

ui::Element FreshChild(const FreshProps& p) {
  ++g_child_renders;
  return span()(std::to_string(p.value));
}

struct FreshParentProps {
  Signal<int> tick;
  Callback<> shared;
  bool fresh = true;
  bool operator==(const FreshParentProps&) const = default;
};

ui::Element FreshParent(const FreshParentProps& p) {
  p.tick.get();
  // When `fresh` is set, a new callback makes each render's props unequal; otherwise the same
  // shared callback keeps them equal.
  Callback<> handler = p.fresh ? Callback<>([] {}) : p.shared;
  return div()(ui::component(&FreshChild, FreshProps{7, handler}));
}

TEST_F(ComponentTest, CallbacksCompareByIdentity) {
  struct Case {
    bool fresh;
    int renders_after_three_parent_renders;
  };
  // Three parent renders, the first plus two ticks: fresh callbacks re-render the child every time
  // (3), while the shared one renders it only on the first (1).
  for (const Case c : {Case{true, 3}, Case{false, 1}}) {
    g_child_renders = 0;
    Signal<int> tick(0);
    HeadlessHost host(ui::component(&FreshParent, FreshParentProps{tick, Callback<>(), c.fresh}));
    tick.set(1);
    host.run_until_idle();
    tick.set(2);
    host.run_until_idle();
    EXPECT_EQ(g_child_renders, c.renders_after_three_parent_renders) << "fresh " << c.fresh;
  }
}

// After the repoint, the copy calls the new target (2 gives 20), but its identity still matches
// `stored` and not `newer`.
TEST(CallbackTest, RepointingReachesEveryCopyAndKeepsIdentity) {
  std::vector<int> seen;
  Callback<int> stored([&](int v) { seen.push_back(v); });
  Callback<int> copy = stored;
  Callback<int> newer([&](int v) { seen.push_back(v * 10); });
  EXPECT_TRUE(copy == stored);
  EXPECT_FALSE(newer == stored);
  stored.repoint(newer);
  copy(2);
  EXPECT_EQ(seen, std::vector<int>{20});
  EXPECT_TRUE(copy == stored);
  EXPECT_FALSE(newer == stored);
  Callback<int>()(1);  // an empty callback does nothing
}

// Keyed children with state of their own.
struct ItemProps {
  std::string name;
  bool operator==(const ItemProps&) const = default;
};

ui::Element Item(const ItemProps& p) {
  // State lives in the component instance, so it moves with a keyed `Item`.
  auto clicks = ui::use_signal(0);
  // `peek` in the handler avoids a subscription, while `get` during render subscribes `Item` to
  // its count.
  return div().cls("item")(button().on_click([clicks] { clicks.set(clicks.peek() + 1); })(
      p.name + ":" + std::to_string(clicks.get())));
}

struct ListProps {
  Signal<std::vector<std::string>> names;
  Signal<bool> banner;
  bool operator==(const ListProps&) const = default;
};

ui::Element List(const ListProps& p) {
  return div().cls("list")(
      ui::when(p.banner.get(), [] { return div().cls("banner")("note"); }),
      ui::each(p.names.get(),
               [](const std::string& n) { return ui::component(&Item, ItemProps{n}).key(n); }),
      span().cls("footer")("end"));
}

TEST_F(ComponentTest, KeyedChildrenKeepStateAndElementsWhenTheyMove) {
  ListProps props{Signal<std::vector<std::string>>({"a", "b", "c"}), Signal<bool>(false)};
  HeadlessHost host(ui::component(&List, props));
  // The third button belongs to "c", whose count becomes 1.
  host.click(host.find_all(".item button")[2]);  // c:1
  const auto before = host.find_by_class("item");

  props.names.set({"c", "a", "b"});
  host.run_until_idle();
  const auto after = host.find_by_class("item");
  ASSERT_EQ(after.size(), 3u);
  // The element that came third before now comes first, so it was moved and not rebuilt.
  EXPECT_EQ(after[0], before[2]);
  EXPECT_EQ(after[1], before[0]);
  EXPECT_EQ(host.text_of(".list"), "c:1a:0b:0end");
  // Only the moved card went over the wire: one insert, no new elements.
  EXPECT_EQ(host.last_batch().find("\"el\""), std::string::npos);

  // "c" is dropped here, so when it comes back it is a new instance with a count of 0.
  props.names.set({"a", "b"});
  host.run_until_idle();
  EXPECT_EQ(host.text_of(".list"), "a:0b:0end");
  props.names.set({"a", "c", "b"});  // a new c: its state starts afresh
  host.run_until_idle();
  EXPECT_EQ(host.text_of(".list"), "a:0c:0b:0end");
}

// A false `when` still holds a position, so showing the banner later does not replace the item or
// the footer.
TEST_F(ComponentTest, AHiddenChildLeavesAPlaceSoItsSiblingsStay) {
  ListProps props{Signal<std::vector<std::string>>({"a"}), Signal<bool>(false)};
  HeadlessHost host(ui::component(&List, props));
  host.click(".item button");
  const auto item = host.get(".item");
  const auto footer = host.get(".footer");

  props.banner.set(true);
  host.run_until_idle();
  EXPECT_EQ(host.text_of(".list"), "notea:1end");
  EXPECT_EQ(host.get(".item"), item);
  EXPECT_EQ(host.get(".footer"), footer);
  // The banner is inserted as the first child, ahead of the elements that were kept.
  EXPECT_EQ(host.children(".list")[0], host.get(".banner"));

  props.banner.set(false);
  host.run_until_idle();
  EXPECT_EQ(host.text_of(".list"), "a:1end");
  EXPECT_EQ(host.get(".item"), item);
}

TEST_F(ComponentTest, AnUnmountedComponentsCellsAndHandlersGoQuietly) {
  // Takes a copy of the cell out of the render so that it can be written after the component is
  // gone.
  static Signal<int>* kept = nullptr;
  struct Holder {
    static ui::Element render(const ItemProps&) {
      auto cell = ui::use_signal(0);
      kept = new Signal<int>(cell);
      return span()(std::to_string(cell.get()));
    }
  };
  struct Outer {
    static ui::Element render(const ListProps& p) {
      return div()(ui::when(p.banner.get(), [] { return ui::component(&Holder::render, {}); }));
    }
  };
  ListProps props{Signal<std::vector<std::string>>(), Signal<bool>(true)};
  HeadlessHost host(ui::component(&Outer::render, props));
  // `Holder` rendered during the host's construction, so `kept` has been set by now.
  std::unique_ptr<Signal<int>> cell(kept);
  props.banner.set(false);
  host.run_until_idle();
  // The reader's instance has been unmounted, so `notify` drops it and marks nothing dirty.
  cell->set(3);  // its reader is gone
  EXPECT_FALSE(host.runtime().has_pending_work());
  EXPECT_EQ(host.html(), "<div></div>");
}

}  // namespace

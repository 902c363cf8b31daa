// The render counter that benchmarks read.
#include <gtest/gtest.h>

#include "headless_host.hpp"
#include "instance.hpp"
#include "ui.hpp"

namespace {

struct LeafProps {
  int value = 0;
  bool operator==(const LeafProps&) const = default;
};

ui::Element Leaf(const LeafProps& props) {
  return ui::html::div()(std::to_string(props.value));
}

// Set by each render of Parent to the address of the value use_hook keeps, so the test can write
// the parent's signal from outside the component once the host has mounted it.
ui::Signal<int>* g_changed = nullptr;

ui::Element Parent() {
  auto changed = ui::use_signal(0);
  g_changed = &ui::use_hook([&] { return changed; });
  // The first leaf always gets LeafProps{1}, so after the write its props compare equal through
  // the defaulted == and it is not rendered again. Only the second leaf, whose value goes from 0
  // to 5, renders, which gives the expected 2.
  return ui::html::div().cls("parent")(ui::component(&Leaf, LeafProps{1}),
                                       ui::component(&Leaf, LeafProps{changed.get()}));
}

TEST(RenderCount, CountsEveryComponentRenderOnce) {
  const std::uint64_t before = ui::detail::renders_started();
  ui::headless::HeadlessHost host(ui::component(&Parent));
  EXPECT_EQ(ui::detail::renders_started() - before, 3u);  // the parent and both leaves
  const std::uint64_t mounted = ui::detail::renders_started();
  // The write is made inside run_guarded, and run_until_idle then flushes the resulting renders
  // before the count is read.
  host.runtime().run_guarded([] { g_changed->set(5); });
  host.run_until_idle();
  EXPECT_EQ(ui::detail::renders_started() - mounted, 2u);  // the parent and the changed leaf
}

}  // namespace

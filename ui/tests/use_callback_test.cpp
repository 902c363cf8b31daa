// Handles from `use_callback`: one identity for the component's life, always the newest
// closure, so a child handed the handle keeps equal props and is not rendered again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_host.hpp"
#include "ui.hpp"

namespace {

using ui::Callback;
using ui::Signal;
using ui::headless::HeadlessHost;
using namespace ui::html;

int g_child_renders = 0;
std::vector<std::string> g_calls;
std::vector<Callback<std::string>> g_handles;  // the handle each parent render handed out

struct PickerProps {
  Callback<std::string> on_pick;
  bool operator==(const PickerProps&) const = default;
};

ui::Element Picker(const PickerProps& p) {
  ++g_child_renders;
  return button().cls("pick").on_click([cb = p.on_pick] { cb("picked"); })("pick");
}

struct ParentProps {
  Signal<int> generation;
  bool operator==(const ParentProps&) const = default;
};

ui::Element Parent(const ParentProps& p) {
  const int generation = p.generation.get();
  // A closure that holds more than fits in place, and what this render saw.
  const std::string seen = "render " + std::to_string(generation) + " of a long-lived parent";
  auto on_pick = ui::use_callback<std::string>(
      [seen](std::string what) { g_calls.push_back(what + " by " + seen); });
  g_handles.push_back(on_pick);
  return div()(span()(std::to_string(generation)), ui::component(&Picker, PickerProps{on_pick}));
}

TEST(UseCallback, KeepsItsIdentityCallsTheNewestClosureAndSparesTheChild) {
  g_child_renders = 0;
  g_calls.clear();
  g_handles.clear();
  ParentProps props{Signal<int>(0)};
  HeadlessHost host(ui::component(&Parent, props));
  for (int generation = 1; generation <= 3; ++generation) {
    props.generation.set(generation);
    host.run_until_idle();
    host.click(".pick");
  }
  ASSERT_EQ(g_handles.size(), 4u);
  for (const auto& handle : g_handles) EXPECT_TRUE(handle == g_handles[0]);
  EXPECT_EQ(g_child_renders, 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"picked by render 1 of a long-lived parent",
                                               "picked by render 2 of a long-lived parent",
                                               "picked by render 3 of a long-lived parent"}));
}

TEST(UseCallback, HandlesOfTwoComponentsDiffer) {
  g_handles.clear();
  ParentProps first{Signal<int>(0)};
  ParentProps second{Signal<int>(0)};
  HeadlessHost host(div()(ui::component(&Parent, first), ui::component(&Parent, second)));
  ASSERT_EQ(g_handles.size(), 2u);
  EXPECT_FALSE(g_handles[0] == g_handles[1]);
}

}  // namespace

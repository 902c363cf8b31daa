// The `value` property of a field goes to the page when the program's value changed, or when
// the user typed since it was last sent (to put a refused input back); not on every render.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "headless_host.hpp"
#include "ui.hpp"

namespace {

using ui::Signal;
using ui::headless::HeadlessHost;
using namespace ui::html;

struct FieldProps {
  Signal<std::string> text;
  Signal<bool> accept;
  Signal<int> unrelated;
  bool operator==(const FieldProps&) const = default;
};

ui::Element Field(const FieldProps& p) {
  p.unrelated.get();
  return div()(input().cls("field").value(p.text.get()).on_input([p](ui::Event& e) {
    if (p.accept.peek()) p.text.set(e.value);
  }));
}

int value_ops(const std::string& batch) {
  int n = 0;
  const nlohmann::json parsed = nlohmann::json::parse(batch);
  for (const auto& op : parsed["ops"]) {
    if (op[0] == "prop" && op[2] == "value") ++n;
  }
  return n;
}

struct ValueCase {
  const char* name;
  std::optional<std::string> typed;  // the user's input first, if any
  bool accepted;                     // whether the input handler takes it
  std::optional<std::string> set;    // then the program's value, or a render for something else
  int sent;                          // value ops in the batch of that render
  std::string shown;                 // the field's value at the end
};

void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.name;
}

class ValueRule : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueRule, IsSentWhenChangedOrTypedSince) {
  const ValueCase& c = GetParam();
  FieldProps props{Signal<std::string>("abc"), Signal<bool>(c.accepted), Signal<int>(0)};
  HeadlessHost host(ui::component(&Field, props));
  if (c.typed) host.input(".field", *c.typed);

  const std::size_t before = host.batches_received();
  if (c.set) {
    props.text.set(*c.set);
  } else {
    props.unrelated.set(1);
  }
  host.run_until_idle();
  ASSERT_EQ(host.batches_received(), before + (c.sent > 0 ? 1 : 0));
  if (c.sent > 0) {
    EXPECT_EQ(value_ops(host.last_batch()), c.sent);
  }
  EXPECT_EQ(host.value(".field"), c.shown);
  EXPECT_EQ(props.text.peek(), c.set.value_or(c.accepted && c.typed ? *c.typed : "abc"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueRule,
    ::testing::Values(
        ValueCase{"program_changes_it", std::nullopt, true, "xyz", 1, "xyz"},
        ValueCase{"program_sets_the_same_value", std::nullopt, true, "abc", 0, "abc"},
        ValueCase{"unrelated_render", std::nullopt, true, std::nullopt, 0, "abc"},
        // The accepted input was answered already: nothing is left to send.
        ValueCase{"user_input_accepted", "abcd", true, std::nullopt, 0, "abcd"},
        ValueCase{"user_input_refused_is_put_back", "abc1", false, std::nullopt, 1, "abc"},
        ValueCase{"user_input_then_program_value", "abc1", false, "xyz", 1, "xyz"},
        ValueCase{"user_input_then_the_same_program_value", "abc1", false, "abc", 1, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueRule, AnAcceptedInputIsConfirmedOnce) {
  FieldProps props{Signal<std::string>("abc"), Signal<bool>(true), Signal<int>(0)};
  HeadlessHost host(ui::component(&Field, props));
  const std::size_t before = host.batches_received();
  host.input(".field", "abcd");
  ASSERT_EQ(host.batches_received(), before + 1);
  EXPECT_EQ(value_ops(host.last_batch()), 1);
  EXPECT_EQ(host.value(".field"), "abcd");
}

}  // namespace

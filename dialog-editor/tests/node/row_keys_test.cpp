// Rows are keyed by index: removing an entry keeps the lower rows' elements, which take the
// texts now at their index, and drops the last one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/node/node.hpp"
#include "headless_host.hpp"
#include "ui.hpp"

namespace editor {
namespace {

using ui::headless::HeadlessHost;

ui::Element editable_choices() {
  auto texts = ui::use_signal(std::vector<std::string>{"a", "b", "c"});
  NodeProps props;
  props.kind = NodeKind::Choose;
  props.content = content::Choose{texts.get(), {}};
  props.handlers.on_remove_line = [texts](std::size_t i) {
    texts.update([i](std::vector<std::string>& list) { list.erase(list.begin() + i); });
  };
  return ui::component(&Node, props);
}

TEST(NodeRows, RemovingAnEntryKeepsTheRowsBelowItsIndex) {
  HeadlessHost host(ui::component(&editable_choices));
  const auto before = host.find_all(".node-choice-row");
  ASSERT_EQ(before.size(), 3u);
  host.click(host.find_all(".node-delete-button")[0]);
  const auto after = host.find_all(".node-choice-row");
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
  EXPECT_FALSE(host.exists(before[2]));
  const auto inputs = host.find_all(".node-choice-input");
  EXPECT_EQ(host.value(inputs[0]), "b");
  EXPECT_EQ(host.value(inputs[1]), "c");
  EXPECT_EQ(host.attr(inputs[1], "placeholder"), "Choice 2...");
  EXPECT_EQ(host.text_of(".node-content-header"), "Choices (2/6)");
}

}  // namespace
}  // namespace editor

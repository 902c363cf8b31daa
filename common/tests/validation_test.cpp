/*
 * Table-driven tests of validate_dialog. Small builders make nodes, resources and the exact errors
 * and warnings expected, and each case compares the whole report, so order matters as much as
 * content. The cases show errors in step order: duplicate ids, then the entry node, then each
 * node's links in list order. Unreachable-node warnings follow, from a walk that starts at the
 * entry and uses the first node with each id. get_node is checked for the same first-match rule.
 */
#include "validation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace common {
namespace {

using Next = std::optional<std::int64_t>;

DialogNode say(std::int64_t id, Next next = {}) {
  return {id, Say{{"line"}, next}, {}};
}

// Adds one choice per listed next, each with no requirement; an empty next stays in the list and
// still counts for choice indexes.
DialogNode choose(std::int64_t id, std::initializer_list<Next> nexts) {
  Choose body;
  for (const Next& next : nexts) body.choose.push_back({"answer", next, {}});
  return {id, body, {}};
}

// The resource id is fixed at 7; no case depends on it.
DialogResource dialog(std::int64_t entry, std::vector<DialogNode> nodes) {
  return {7, entry, std::move(nodes)};
}

ValidationError no_nodes(std::int64_t entry) {
  return {"nodes", "dialog has no nodes", entry};
}
ValidationError duplicate(std::int64_t id) {
  return {"node.id", "duplicate node id", id};
}
ValidationError entry_is_sentinel() {
  return {"entry_node_id", "entry node cannot be end sentinel", -1};
}
ValidationError entry_missing(std::int64_t entry) {
  return {"entry_node_id", "entry node does not exist", entry};
}
ValidationError next_missing(std::int64_t target, std::int64_t node) {
  return {"next -> " + std::to_string(target), "next reference does not exist", node};
}
// index is the position among all choices: in MissingChoiceTargetCountsEveryChoice the nexts 3,
// none and 12 put the bad target 12 at index 2.
ValidationError choice_missing(std::size_t index, std::int64_t target, std::int64_t node) {
  return {"choose[" + std::to_string(index) + "].next -> " + std::to_string(target),
          "choice next reference does not exist", node};
}
ValidationWarning unreachable(std::int64_t node) {
  return {"node is unreachable from entry", node};
}

struct Case {
  const char* name;
  DialogResource resource;
  ValidationReport expected;
};

// Lets gtest print a case as its name only.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class ValidateDialog : public testing::TestWithParam<Case> {};

TEST_P(ValidateDialog, ReportsEveryFindingInOrder) {
  const Case& c = GetParam();
  EXPECT_EQ(validate_dialog(c.resource), c.expected);
}

std::vector<DialogNode> all_bodies() {
  DialogNode entry = choose(1, {2, {}, -1});
  // The requirement on the link to 2 does not stop the walk: 2 is reached, and through its Script
  // next so is 3, leaving 4 and 5 unreachable; -1 marks an end and is never a missing target.
  std::get<Choose>(entry.data).choose[0].requires_ = QuestFlag{"never_set", true};
  return {
      entry,
      {2, Script{"", 3}, {}},
      {3, ScriptResource{"", {}}, {}},
      {4, SayRandom{{}, -1}, {}},
      choose(5, {}),
  };
}

// -1 ends a path, so it is never a missing link, but it cannot be the entry. A missing entry
// leaves the walk no start, so no warnings follow. An id repeated three times gives one error.
INSTANTIATE_TEST_SUITE_P(
    Findings, ValidateDialog,
    testing::Values(
        Case{"NoNodes", dialog(0, {}), {{no_nodes(0)}, {}}},
        Case{"NoNodesWithSentinelEntry", dialog(-1, {}), {{no_nodes(-1)}, {}}},
        Case{"SoundChain", dialog(1, {say(1, 2), say(2, -1)}), {}},
        Case{"OneErrorPerDuplicatedId", dialog(5, {say(5), say(5), say(5)}), {{duplicate(5)}, {}}},
        Case{"TwoDuplicatedIds",
             dialog(1, {say(1, 2), say(2), say(1), say(2)}),
             {{duplicate(1), duplicate(2)}, {}}},
        Case{"SentinelEntryWithoutNode",
             dialog(-1, {say(1, 2), say(2)}),
             {{entry_is_sentinel()}, {}}},
        Case{"SentinelEntryWalksFromNodeMinusOne",
             dialog(-1, {say(-1, 2), say(2), say(3)}),
             {{entry_is_sentinel()}, {unreachable(3)}}},
        Case{"MissingEntryGivesNoWarnings",
             dialog(9, {say(1, 2), say(2), say(3)}),
             {{entry_missing(9)}, {}}},
        Case{"MissingNext", dialog(4, {say(4, 9)}), {{next_missing(9, 4)}, {}}},
        Case{"MissingChoiceTargetCountsEveryChoice",
             dialog(2, {choose(2, {3, {}, 12}), say(3)}),
             {{choice_missing(2, 12, 2)}, {}}},
        Case{"UnreachableNodeWithMissingLink",
             dialog(1, {say(1, -1), say(2, -7)}),
             {{next_missing(-7, 2)}, {unreachable(2)}}},
        Case{"LinksOutOfUnreachableNodesAreNotFollowed",
             dialog(1, {say(1, 2), say(2, 1), say(3, 4), say(4)}),
             {{}, {unreachable(3), unreachable(4)}}},
        Case{"OnlyTheFirstNodeWithAnIdIsFollowed",
             dialog(1, {say(1, -1), say(1, 2), say(2)}),
             {{duplicate(1)}, {unreachable(2)}}},
        Case{"DuplicateNodesStillHaveTheirLinksChecked",
             dialog(1, {say(1, -1), say(1, 8)}),
             {{duplicate(1), next_missing(8, 1)}, {}}},
        Case{"ErrorsComeInStepOrder",
             dialog(9, {say(3, 20), choose(3, {21, 22}), say(4, 23)}),
             {{duplicate(3), entry_missing(9), next_missing(20, 3), choice_missing(0, 21, 3),
               choice_missing(1, 22, 3), next_missing(23, 4)},
              {}}},
        Case{"EveryBodyKindLinksAndRequirementsAreIgnored",
             dialog(1, all_bodies()),
             {{}, {unreachable(4), unreachable(5)}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(GetNode, AnswersTheFirstNodeWithTheIdOrNone) {
  const DialogResource resource = dialog(1, {say(1, 2), say(2, 3), say(2, 4)});
  const DialogNode* found = get_node(resource, 2);
  ASSERT_NE(found, nullptr);
  // Compared by address: the first node with id 2 is returned, not a copy or a later match.
  EXPECT_EQ(found, &resource.nodes[1]);
  EXPECT_EQ(get_node(resource, 99), nullptr);
  EXPECT_EQ(get_node(resource, -1), nullptr);
}

}  // namespace
}  // namespace common

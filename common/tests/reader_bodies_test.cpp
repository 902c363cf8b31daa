// Which body a node's keys make, and which requirement a choice's: first fit in declared order.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "reader_test_support.hpp"

namespace {

using common::Choose;
using common::DialogChoice;
using common::DialogNodeData;
using common::QuestFlag;
using common::QuestStage;
using common::Say;
using common::SayRandom;
using common::Script;
using common::ScriptResource;

constexpr const char* kNoBody = "data did not match any variant of untagged enum DialogNodeData";

// One row of a body table: a label printed when the row fails, the keys placed in the node, and
// the body the reader should make from them, or none when it should refuse them.
struct BodyCase {
  const char* name;
  // Placed after `id = 5` under the node's `[[nodes]]` header, so these keys may open their own
  // sub-tables, such as `[[nodes.choose]]`, and those belong to this node.
  std::string keys;                    // the node's keys beside `id`
  std::optional<DialogNodeData> body;  // none: refused for the body
};

// The body read from a node holding `keys`, or none when the reader refused it for the body.
std::optional<DialogNodeData> body_of(const std::string& keys) {
  // The root id and the node header come first, so every key in `keys` lands in the one node. For
  // example, "say = []" becomes "id = 1\n[[nodes]]\nid = 5\nsay = []\n".
  const std::string text = "id = 1\n[[nodes]]\nid = 5\n" + keys + "\n";
  const auto resource = common::dialog_resource_from_toml(text);
  // A refusal counts as "no body" only if its message is the no-variant one. A TOML syntax fault
  // or a bad id would still fail here, even in rows that expect none.
  if (!resource) {
    EXPECT_NE(resource.error().message.find(kNoBody), std::string::npos)
        << resource.error().message;
    return std::nullopt;
  }
  // The early return after the expectation keeps a wrong node count from indexing past the end of
  // the vector.
  EXPECT_EQ(resource->nodes.size(), 1u);
  if (resource->nodes.size() != 1) return std::nullopt;
  return resource->nodes[0].data;
}

// Builds the expected choice. Next and requirement default to absent, as for a choice written with
// its text alone.
DialogChoice choice(std::string text, std::optional<std::int64_t> next = std::nullopt,
                    std::optional<common::DialogRequirement> requirement = std::nullopt) {
  return DialogChoice{std::move(text), next, std::move(requirement)};
}

// Each body kind is chosen by its own key, and `next` is optional beside it. INT64_MIN is still a
// valid link. Unknown keys, even a nested table or a date, neither refuse the node nor change its
// body.
TEST(ReaderBodies, EachVariantByItsKeys) {
  const BodyCase cases[] = {
      {"say with next", "say = [\"a\", \"b\"]\nnext = 2", Say{{"a", "b"}, 2}},
      {"say without next leaves the port unconnected", "say = [\"a\"]", Say{{"a"}, std::nullopt}},
      {"next of -1 is the end", "say = [\"a\"]\nnext = -1", Say{{"a"}, -1}},
      {"an empty say", "say = []", Say{{}, std::nullopt}},
      {"random say", "random_say = [\"x\", \"y\"]\nnext = 3", SayRandom{{"x", "y"}, 3}},
      {"script", "script = \"run()\\nstop()\"\nnext = 4", Script{"run()\nstop()", 4}},
      {"script resource", "script_name = \"door\"", ScriptResource{"door", std::nullopt}},
      {"an empty choose", "choose = []", Choose{}},
      {"extreme links", "say = []\nnext = -9223372036854775808", Say{{}, INT64_MIN}},
      {"unknown keys are ignored", "say = []\nmood = { a = [1, \"x\"] }\nwhen = 1979-05-27",
       Say{{}, std::nullopt}},
  };
  // The row's name goes into the failure message. EXPECT_EQ does not stop the loop, so every row
  // is checked.
  for (const auto& c : cases) EXPECT_EQ(body_of(c.keys), c.body) << c.name;
}

// These rows show the order of the body kinds. Say is tried ahead of random_say, choose and
// script, and choose and script both come ahead of script_name. A body that fails on its own keys,
// or on a `next` it cannot read, passes the node on to the next kind. Choose takes no `next`, so a
// `next` beside it is dropped. Keys match only exactly and case-sensitively, so `Say` and `say_`
// make no body.
TEST(ReaderBodies, FirstFitInDeclaredOrderWins) {
  const BodyCase cases[] = {
      {"say before a valid choose", "say = [\"hi\"]\nchoose = [[\"a\", 1]]",
       Say{{"hi"}, std::nullopt}},
      {"script before script_name", "script = \"s\"\nscript_name = \"n\"",
       Script{"s", std::nullopt}},
      {"say before random_say", "random_say = [\"r\"]\nsay = [\"s\"]", Say{{"s"}, std::nullopt}},
      {"a choose drops its next", "choose = [[\"a\", 1]]\nnext = 9", Choose{{choice("a", 1)}}},
      {"a bad next fails say, and choose ignores it",
       "say = [\"a\"]\nnext = \"later\"\nchoose = [{ text = \"t\" }]", Choose{{choice("t")}}},
      {"a faulty say falls through to script", "say = \"not a list\"\nscript = \"s\"",
       Script{"s", std::nullopt}},
      {"a faulty choose falls through to script_name",
       "choose = [{ next = 1 }]\nscript_name = \"n\"\nnext = 2", ScriptResource{"n", 2}},
      {"a single string for say", "say = \"one line\"", std::nullopt},
      {"a number among the lines", "say = [\"a\", 2]", std::nullopt},
      {"a float next", "say = [\"a\"]\nnext = 2.0", std::nullopt},
      {"next alone", "next = 1", std::nullopt},
      {"only unknown keys", "Say = [\"a\"]\nsay_ = []", std::nullopt},
      {"no keys at all", "", std::nullopt},
      {"a script that is no string", "script = [\"s\"]", std::nullopt},
      {"a choose that is no array", "choose = { text = \"t\" }", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(body_of(c.keys), c.body) << c.name;
}

// A choice is either a table with `text` and an optional `next` and `requires`, or an array of two
// or three items: text, next, requirement. Arrays of one or four items are refused. A
// `[nodes.choose.requires]` header attaches to the last `[[nodes.choose]]` entry. A single bad
// choice makes the whole choose list fail.
TEST(ReaderBodies, ChoicesAsTablesAndArrays) {
  const BodyCase cases[] = {
      {"text alone", "choose = [{ text = \"t\" }]", Choose{{choice("t")}}},
      {"table with next and flag",
       "choose = [{ text = \"t\", next = -1, requires = { flag = \"f\", value = false } }]",
       Choose{{choice("t", -1, QuestFlag{"f", false})}}},
      {"array of text and next", "choose = [[\"t\", 3]]", Choose{{choice("t", 3)}}},
      {"array with a requirement", "choose = [[\"t\", 3, { flag = \"f\", value = true }]]",
       Choose{{choice("t", 3, QuestFlag{"f", true})}}},
      {"array of tables",
       "[[nodes.choose]]\ntext = \"a\"\n[[nodes.choose]]\ntext = \"b\"\nnext = 7",
       Choose{{choice("a"), choice("b", 7)}}},
      {"a sub-table requirement",
       "[[nodes.choose]]\ntext = \"a\"\n[nodes.choose.requires]\nquest_id = 31\nstage = 1",
       Choose{{choice("a", std::nullopt, QuestStage{31, 1})}}},
      {"unknown keys in a choice", "choose = [{ text = \"t\", colour = 3 }]",
       Choose{{choice("t")}}},
      {"a table without text", "choose = [{ next = 1 }]", std::nullopt},
      {"text of the wrong kind", "choose = [{ text = 1 }]", std::nullopt},
      {"a next of the wrong kind", "choose = [{ text = \"t\", next = 1.0 }]", std::nullopt},
      {"an array of the text alone", "choose = [[\"t\"]]", std::nullopt},
      {"an array of four items", "choose = [[\"t\", 1, { flag = \"f\", value = true }, 4]]",
       std::nullopt},
      {"an empty array", "choose = [[]]", std::nullopt},
      {"an array whose next is text", "choose = [[\"t\", \"u\"]]", std::nullopt},
      {"a string as a choice", "choose = [\"t\"]", std::nullopt},
      {"a date-time as a choice", "choose = [1979-05-27]", std::nullopt},
      {"one bad choice fails the list", "choose = [[\"a\", 1], [\"b\"]]", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(body_of(c.keys), c.body) << c.name;
}

TEST(ReaderBodies, RequirementsByTheirKeys) {
  // Wraps a requirement's TOML form in a single table choice, so each row varies only the
  // requirement.
  const auto with = [](const std::string& requirement) {
    return "choose = [{ text = \"t\", requires = " + requirement + " }]";
  };
  // The expected body for a row: one choice with text "t", no next, and the given requirement.
  const auto chosen = [](common::DialogRequirement requirement) {
    return std::optional<DialogNodeData>(Choose{{choice("t", std::nullopt, requirement)}});
  };
  // A flag requirement needs `flag` plus a boolean `value`. A stage requirement needs `quest_id`
  // plus a `stage` that fits 32 bits. Flag is tried first whatever the key order. Stage runs from
  // -2147483648 to 2147483647, so 3000000000 and -2147483649 are refused, and so is 2.0, which is
  // not an integer.
  const BodyCase cases[] = {
      {"flag", with("{ flag = \"f\", value = true }"), chosen(QuestFlag{"f", true})},
      {"stage", with("{ quest_id = 4, stage = 2 }"), chosen(QuestStage{4, 2})},
      {"flag before stage", with("{ stage = 2, flag = \"f\", value = true, quest_id = 4 }"),
       chosen(QuestFlag{"f", true})},
      {"an integer value fails the flag, the stage fits",
       with("{ flag = \"f\", value = 1, quest_id = 4, stage = 2 }"), chosen(QuestStage{4, 2})},
      {"the largest stage", with("{ quest_id = 4, stage = 2147483647 }"),
       chosen(QuestStage{4, INT32_MAX})},
      {"the smallest stage", with("{ quest_id = 4, stage = -2147483648 }"),
       chosen(QuestStage{4, INT32_MIN})},
      {"stage -1", with("{ quest_id = -1, stage = -1 }"), chosen(QuestStage{-1, -1})},
      {"a stage beyond 32 bits", with("{ quest_id = 4, stage = 3000000000 }"), std::nullopt},
      {"a stage below 32 bits", with("{ quest_id = 4, stage = -2147483649 }"), std::nullopt},
      {"a float stage", with("{ quest_id = 4, stage = 2.0 }"), std::nullopt},
      {"flag alone", with("{ flag = \"f\" }"), std::nullopt},
      {"a string value", with("{ flag = \"f\", value = \"true\" }"), std::nullopt},
      {"an array", with("[\"f\", true]"), std::nullopt},
      {"a date-time", with("07:00:00"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(body_of(c.keys), c.body) << c.name;
}

// The stage 3000000000 does not fit 32 bits, so the requirement fails. That fails the choice and
// then the whole choose body, and the reader goes on to script_name, which fits.
TEST(ReaderBodies, ABadRequirementFallsThroughToALaterBody) {
  EXPECT_EQ(body_of("choose = [[\"t\", 1, { quest_id = 4, stage = 3000000000 }]]\n"
                    "script_name = \"fallback\""),
            std::optional<DialogNodeData>(ScriptResource{"fallback", std::nullopt}));
}

}  // namespace

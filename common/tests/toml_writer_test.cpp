/*
 * Pins the exact text dialog_resource_to_toml writes for a DialogResource, and checks that every
 * string it writes reads back unchanged through parse_toml_document. The expected outputs show the
 * layout: id and entry_node_id first, then one [[nodes]] table per node, with a blank line before
 * each table header. Each body kind writes its own key (say, random_say, choose, script or
 * script_name), and next appears only when set. Choices become [[nodes.choose]] tables with an
 * optional requires table, and meta comes last.
 */
#include "toml_writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "toml_document.hpp"

namespace common {
namespace {

// Node fields are id, body and meta; NodeMeta holds x, y, width and height. An empty optional is
// left out of the output, so nodes 3 and 4 get no meta table.
DialogResource worked_example() {
  DialogResource resource;
  resource.id = 7;
  resource.entry_node_id = 1;
  resource.nodes = {
      {1, Say{{"Hello, traveller.", "Lovely weather today."}, 2}, NodeMeta{160.0, 160.0, {}, {}}},
      {2,
       Choose{{
           {"Tell me about the ruins.", 3, QuestFlag{"met_elder", true}},
           {"Any news of the caravan?", 4, QuestStage{12, 2}},
           {"Goodbye.", -1, {}},
       }},
       NodeMeta{440.0, 160.0, 260.0, {}}},
      {3, SayRandom{{"Be careful out there."}, -1}, {}},
      {4, ScriptResource{"caravan_update", {}}, {}},
  };
  return resource;
}

TEST(DialogResourceToToml, WorkedExampleByteForByte) {
  const std::string expected =
      "id = 7\n"
      "entry_node_id = 1\n"
      "\n"
      "[[nodes]]\n"
      "id = 1\n"
      "say = [\n"
      "    \"Hello, traveller.\",\n"
      "    \"Lovely weather today.\",\n"
      "]\n"
      "next = 2\n"
      "\n"
      "[nodes.meta]\n"
      "x = 160.0\n"
      "y = 160.0\n"
      "\n"
      "[[nodes]]\n"
      "id = 2\n"
      "\n"
      "[[nodes.choose]]\n"
      "text = \"Tell me about the ruins.\"\n"
      "next = 3\n"
      "\n"
      "[nodes.choose.requires]\n"
      "flag = \"met_elder\"\n"
      "value = true\n"
      "\n"
      "[[nodes.choose]]\n"
      "text = \"Any news of the caravan?\"\n"
      "next = 4\n"
      "\n"
      "[nodes.choose.requires]\n"
      "quest_id = 12\n"
      "stage = 2\n"
      "\n"
      "[[nodes.choose]]\n"
      "text = \"Goodbye.\"\n"
      "next = -1\n"
      "\n"
      "[nodes.meta]\n"
      "x = 440.0\n"
      "y = 160.0\n"
      "width = 260.0\n"
      "\n"
      "[[nodes]]\n"
      "id = 3\n"
      "random_say = [\"Be careful out there.\"]\n"
      "next = -1\n"
      "\n"
      "[[nodes]]\n"
      "id = 4\n"
      "script_name = \"caravan_update\"\n";
  // In this example the two-line say is written one item per line with a trailing comma, while the
  // one-line random_say stays inline; a next of -1 is written like any other number.
  EXPECT_EQ(dialog_resource_to_toml(worked_example()), expected);
}

TEST(DialogResourceToToml, ResourceWithoutNodesIsThreeLines) {
  DialogResource resource;
  resource.id = 3;
  // A resource with no nodes still writes nodes = [], and an unset entry_node_id comes out as 0.
  EXPECT_EQ(dialog_resource_to_toml(resource), "id = 3\nentry_node_id = 0\nnodes = []\n");
}

TEST(DialogResourceToToml, EmptyListsAreWrittenAsEmptyArrays) {
  DialogResource resource;
  resource.id = 1;
  resource.entry_node_id = 5;
  resource.nodes = {{5, Choose{}, {}}, {6, Say{{}, {}}, {}}};
  // Empty choose and say lists become empty arrays instead of being dropped.
  EXPECT_EQ(dialog_resource_to_toml(resource),
            "id = 1\nentry_node_id = 5\n"
            "\n[[nodes]]\nid = 5\nchoose = []\n"
            "\n[[nodes]]\nid = 6\nsay = []\n");
}

TEST(DialogResourceToToml, EmptyChooseKeepsItsMetaAfterTheEmptyArray) {
  DialogResource resource;
  resource.id = 1;
  resource.nodes = {{0, Choose{}, NodeMeta{1.0, 2.0, {}, {}}}};
  // The meta table follows choose = [] just as it follows choice tables.
  EXPECT_EQ(dialog_resource_to_toml(resource),
            "id = 1\nentry_node_id = 0\n"
            "\n[[nodes]]\nid = 0\nchoose = []\n"
            "\n[nodes.meta]\nx = 1.0\ny = 2.0\n");
}

TEST(DialogResourceToToml, HeightWithoutWidthAndOddCoordinates) {
  DialogResource resource;
  resource.id = -1;
  resource.entry_node_id = -9;
  resource.nodes = {{-9, Script{"run()", {}}, NodeMeta{0.5, -0.0, {}, -120.25}}};
  // -0.0 keeps its sign, whole numbers keep a .0, and height is written without width.
  EXPECT_EQ(dialog_resource_to_toml(resource),
            "id = -1\nentry_node_id = -9\n"
            "\n[[nodes]]\nid = -9\nscript = \"run()\"\n"
            "\n[nodes.meta]\nx = 0.5\ny = -0.0\nheight = -120.25\n");
}

TEST(DialogResourceToToml, NegativeAndExtremeIntegersKeepTheirSign) {
  constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();
  DialogResource resource;
  resource.id = kMin64;
  resource.entry_node_id = std::numeric_limits<std::int64_t>::max();
  resource.nodes = {{1, Choose{{{"x", -7, QuestStage{-12, kMin32}}}}, {}}};
  // The 64-bit minimum is written in full, although its negation does not fit in int64_t.
  EXPECT_EQ(dialog_resource_to_toml(resource),
            "id = -9223372036854775808\nentry_node_id = 9223372036854775807\n"
            "\n[[nodes]]\nid = 1\n"
            "\n[[nodes.choose]]\ntext = \"x\"\nnext = -7\n"
            "\n[nodes.choose.requires]\nquest_id = -12\nstage = -2147483648\n");
}

// Every text must come back unchanged from a TOML reader, whatever characters it holds.
TEST(DialogResourceToToml, TextsReadBackUnchanged) {
  std::string all_ascii;
  // Starts at 1 because NUL is covered by its own entry below.
  for (int c = 1; c < 128; ++c) all_ascii += static_cast<char>(c);
  const std::string texts[] = {
      "",
      "plain",
      "say \"hi\"",
      R"(C:\path\to\file \n not a break)",
      "line one\nline two\r\nthree\ttabbed",
      "\b\f\x1b\x7f",
      std::string("nul\0inside", 10),
      "'single' and '''triple''' and \"\"\" quotes",
      "Grüße, 世界, 🐉",
      all_ascii,
  };
  for (const std::string& text : texts) {
    DialogResource resource;
    resource.id = 1;
    // Each text goes into every string slot: the script, both say lines, the choice text and the
    // flag name.
    resource.nodes = {
        {1, Script{text, {}}, {}},
        {2, Say{{text, text}, {}}, {}},
        {3, Choose{{{text, {}, QuestFlag{text, false}}}}, {}},
    };
    const std::string written = dialog_resource_to_toml(resource);
    auto parsed = parse_toml_document(written);
    // On failure the written text is printed after the parser's report.
    ASSERT_TRUE(parsed) << parsed.error().message << "\n" << written;
    const toml::array& nodes = *parsed->at("nodes").as_array();
    EXPECT_EQ(nodes[0].at_path("script").value<std::string>(), text);
    EXPECT_EQ(nodes[1].at_path("say[0]").value<std::string>(), text);
    EXPECT_EQ(nodes[1].at_path("say[1]").value<std::string>(), text);
    EXPECT_EQ(nodes[2].at_path("choose[0].text").value<std::string>(), text);
    EXPECT_EQ(nodes[2].at_path("choose[0].requires.flag").value<std::string>(), text);
  }
}

TEST(DialogResourceToToml, ControlCharactersUseUnicodeEscapes) {
  DialogResource resource;
  resource.id = 1;
  resource.nodes = {{1, ScriptResource{std::string("a\0b\x1f\x7f\"\\\t", 8), 2}, {}}};
  EXPECT_EQ(
      dialog_resource_to_toml(resource),
      "id = 1\nentry_node_id = 0\n"
      "\n[[nodes]]\nid = 1\nscript_name = \"a\\u0000b\\u001F\\u007F\\\"\\\\\\t\"\nnext = 2\n");
}

}  // namespace
}  // namespace common

// The sample resources read into the records they describe.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reader_test_support.hpp"
#include "text_file.hpp"

namespace {

using namespace common;

// Reads a sample from the directory SAMPLES_DIR names. A file that cannot be read is recorded as a
// failure and gives an empty resource, which then also fails the comparison with the expected
// records.
DialogResource read_sample(const std::string& name) {
  const auto text = read_text_file(std::string(SAMPLES_DIR) + "/" + name);
  if (!text) {
    ADD_FAILURE() << text.error().message;
    return {};
  }
  return reader_test::read_ok(*text);
}

// Resource 14 starts at node 1 and holds Say, Choose, Script, ScriptResource and SayRandom nodes.
// A QuestStage pairs a quest id with a stage, a QuestFlag pairs a name with a value, and -1 marks
// a choice that ends the dialog. The script text keeps its line break, and the metas come with
// width only, height only or neither.
TEST(ReaderSamples, FerryCrossing) {
  const DialogResource expected{
      14,
      1,
      {
          DialogNode{1,
                     Say{{"Ferry's leaving at dusk.",
                          "Two silver for the crossing, one if you help with the ropes."},
                         2},
                     reader_test::meta(160, 160)},
          DialogNode{2,
                     Choose{{
                         DialogChoice{"Here's two silver.", 3, std::nullopt},
                         DialogChoice{"I'll help with the ropes.", 4, QuestStage{31, 1}},
                         DialogChoice{"The guild said you'd take me for free.", 5,
                                      QuestFlag{"guild_letter", true}},
                         DialogChoice{"Not today.", -1, std::nullopt},
                     }},
                     NodeMeta{440, 160, 300.0, std::nullopt}},
          DialogNode{3, Script{"player:take_silver(2)\nferry:board(player)", 6},
                     reader_test::meta(800, 40)},
          DialogNode{4, ScriptResource{"ferry_rope_minigame", 6},
                     NodeMeta{800, 220, std::nullopt, 140.0}},
          DialogNode{5,
                     SayRandom{{"Free? Ha! The guild pays me in promises.",
                                "Let me see that letter... fine, hop on."},
                               6},
                     reader_test::meta(800, 400)},
          DialogNode{6, Say{{"Mind the railing. The river bites."}, -1},
                     reader_test::meta(1120, 220)},
      }};
  EXPECT_EQ(read_sample("ferry_crossing.toml"), expected);
}

// Here no node has a meta, and the entry is node 10. Node 14 has no next at all, which reads as
// nullopt and not as -1. Node 20 is kept although nothing links to it, so unreachable nodes are
// not dropped.
TEST(ReaderSamples, MarketGossip) {
  const DialogResource expected{
      15,
      10,
      {
          DialogNode{10, Say{{"Psst. Want to hear something?"}, 11}, std::nullopt},
          DialogNode{11,
                     Choose{{
                         DialogChoice{"Tell me.", 12, std::nullopt},
                         DialogChoice{"About the mayor?", 13, QuestFlag{"met_mayor", true}},
                         DialogChoice{"No thanks.", -1, std::nullopt},
                     }},
                     std::nullopt},
          DialogNode{12,
                     SayRandom{{"The well is cursed.", "The baker waters his flour.",
                                "Wolves, north road."},
                               -1},
                     std::nullopt},
          DialogNode{13, ScriptResource{"gossip_mayor", 14}, std::nullopt},
          DialogNode{14, Say{{"You didn't hear it from me."}, std::nullopt}, std::nullopt},
          DialogNode{20, Say{{"(an old line nobody links to any more)"}, 14}, std::nullopt},
      }};
  EXPECT_EQ(read_sample("market_gossip.toml"), expected);
}

TEST(ReaderSamples, TheCounterFileIsNoResource) {
  const auto text = read_text_file(std::string(SAMPLES_DIR) + "/_meta.toml");
  ASSERT_TRUE(text);
  EXPECT_EQ(reader_test::report_of(*text),
            "TOML parse error at line 1, column 1\n"
            "  |\n"
            "1 | id_counter = 15\n"
            "  | ^\n"
            "missing field `id`\n");
}

}  // namespace

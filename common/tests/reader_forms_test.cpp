// The accepted forms of a resource, its nodes and their metas, and the records they give.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "reader_test_support.hpp"

namespace {

using common::DialogNode;
using common::DialogResource;
using common::NodeMeta;
using common::Say;
using reader_test::read_ok;
using reader_test::report_of;

// Only id is required: entry_node_id defaults to 0 and nodes to an empty list, and nodes = []
// gives the same result as no nodes key. Both ends of int64 are read exactly, for the id and for
// the entry node.
TEST(ReaderForms, DefaultsForMissingRootKeys) {
  EXPECT_EQ(read_ok("id = 7\n"), (DialogResource{7, 0, {}}));
  EXPECT_EQ(read_ok("id = 7\nnodes = []\n"), (DialogResource{7, 0, {}}));
  EXPECT_EQ(read_ok("id = -1\nentry_node_id = -1\n"), (DialogResource{-1, -1, {}}));
  EXPECT_EQ(read_ok("id = 9223372036854775807\nentry_node_id = -9223372036854775808\n"),
            (DialogResource{INT64_MAX, INT64_MIN, {}}));
}

// Unknown keys are dropped at the root, inside a node and inside a meta, whatever the type of
// their value: a date, a table holding keys named nodes and id, or a bool. Next, X and [Nodes]
// differ from known keys only in case, and they are dropped as well.
TEST(ReaderForms, UnknownKeysAnywhereAreLostWithoutACheck) {
  const DialogResource resource = read_ok(
      "version = \"x\"\n"
      "when = 1979-05-27T07:32:00Z\n"
      "id = 3\n"
      "extra = { nodes = \"no\", id = [] }\n"
      "[[nodes]]\n"
      "id = 1\n"
      "say = []\n"
      "Next = \"ignored\"\n"
      "meta = { x = 1, y = 2, depth = \"deep\", X = true }\n"
      "[Nodes]\n"
      "id = \"other\"\n");
  EXPECT_EQ(resource, (DialogResource{
                          3, 0, {DialogNode{1, Say{{}, std::nullopt}, reader_test::meta(1, 2)}}}));
}

TEST(ReaderForms, KeysAreCaseSensitive) {
  EXPECT_EQ(report_of("ID = 7\n"),
            "TOML parse error at line 1, column 1\n"
            "  |\n"
            "1 | ID = 7\n"
            "  | ^\n"
            "missing field `id`\n");
}

// One meta form: the name shown when the case fails, the text of a whole node, and the meta
// expected, which is nullopt when the node has none.
struct MetaCase {
  const char* name;
  std::string node;  // a whole [[nodes]] entry
  std::optional<NodeMeta> meta;
};

// An inline table, dotted keys and a [nodes.meta] header give the same meta in any key order. An
// array gives x, y and then, in that order, optional width and height. A fifth item is not read
// and not even type-checked, as the string "x" shows.
TEST(ReaderForms, EveryFormOfMeta) {
  const NodeMeta plain{160.0, -20.5, std::nullopt, std::nullopt};
  const MetaCase cases[] = {
      {"inline table", "[[nodes]]\nid = 1\nsay = []\nmeta = { x = 160, y = -20.5 }", plain},
      {"dotted keys", "[[nodes]]\nid = 1\nmeta.x = 160.0\nsay = []\nmeta.y = -20.5", plain},
      {"its own header", "[[nodes]]\nid = 1\nsay = []\n[nodes.meta]\ny = -20.5\nx = 160", plain},
      {"array of two", "[[nodes]]\nid = 1\nsay = []\nmeta = [160, -20.5]", plain},
      {"array of three", "[[nodes]]\nid = 1\nsay = []\nmeta = [1, 2, 3]",
       NodeMeta{1, 2, 3.0, std::nullopt}},
      {"array of five ignores the fifth", "[[nodes]]\nid = 1\nsay = []\nmeta = [1, 2, 3, 4, \"x\"]",
       NodeMeta{1, 2, 3.0, 4.0}},
      {"width without height", "[[nodes]]\nid = 1\nsay = []\nmeta = { x = 0, y = 0, width = 300 }",
       NodeMeta{0, 0, 300.0, std::nullopt}},
      {"height without width",
       "[[nodes]]\nid = 1\nsay = []\nmeta = { height = 140.0, x = 0, y = 0 }",
       NodeMeta{0, 0, std::nullopt, 140.0}},
      {"no meta", "[[nodes]]\nid = 1\nsay = []", std::nullopt},
  };
  for (const auto& c : cases) {
    const DialogResource resource = read_ok("id = 1\n" + c.node + "\n");
    ASSERT_EQ(resource.nodes.size(), 1u) << c.name;
    EXPECT_EQ(resource.nodes[0].meta, c.meta) << c.name;
  }
}

// The same two nodes, written once as [[nodes]] tables and once as an inline array, must compare
// equal. The second node also shows that a script with next = -1 and no meta reads as Script{"s",
// -1} with nullopt meta.
TEST(ReaderForms, InlineNodesReadLikeArrayOfTables) {
  const DialogResource from_tables = read_ok(
      "id = 2\nentry_node_id = 1\n"
      "[[nodes]]\nid = 1\nsay = [\"a\"]\nnext = 2\n[nodes.meta]\nx = 1\ny = 2\n"
      "[[nodes]]\nid = 2\nscript = \"s\"\nnext = -1\n");
  const DialogResource from_inline = read_ok(
      "id = 2\nentry_node_id = 1\n"
      "nodes = [\n"
      "  { id = 1, say = [\"a\"], next = 2, meta = { x = 1, y = 2 } },\n"
      "  { id = 2, script = \"s\", next = -1 },\n"
      "]\n");
  EXPECT_EQ(from_inline, from_tables);
  ASSERT_EQ(from_tables.nodes.size(), 2u);
  EXPECT_EQ(from_tables.nodes[1], (DialogNode{2, common::Script{"s", -1}, std::nullopt}));
}

// Nodes keep the order of the text; they are not sorted by id.
TEST(ReaderForms, NodeOrderIsTheFileOrder) {
  const DialogResource resource = read_ok(
      "id = 1\nnodes = [{ id = 30, say = [] }, { id = 10, say = [] }, { id = 20, say = [] }]\n");
  ASSERT_EQ(resource.nodes.size(), 3u);
  EXPECT_EQ(resource.nodes[0].id, 30);
  EXPECT_EQ(resource.nodes[1].id, 10);
  EXPECT_EQ(resource.nodes[2].id, 20);
}

// The CRLF copy replaces every LF, including the one inside the multi-line string. Both that copy
// and the copy with a leading UTF-8 byte-order mark must give the same resource as the plain text.
TEST(ReaderForms, CrlfAndByteOrderMarkReadAsPlainText) {
  const std::string plain = "id = 4\n[[nodes]]\nid = 1\nsay = [\"\"\"two\nlines\"\"\"]\n";
  std::string crlf;
  for (char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const DialogResource expected = read_ok(plain);
  EXPECT_EQ(read_ok("\xEF\xBB\xBF" + plain), expected);
  // toml++ turns a CRLF inside a multi-line string into "\n".
  EXPECT_EQ(read_ok(crlf), expected);
}

}  // namespace

// Every message the reader can give, with the position it points at, as the whole report.

#include <gtest/gtest.h>

#include <string>

#include "reader_test_support.hpp"

namespace {

using reader_test::report_of;

// One row: a label, the full TOML text, and the whole report expected for it, compared character
// for character.
struct ErrorCase {
  const char* name;
  std::string text;
  std::string report;
};

// Each report has five parts: a "line L, column C" header with 1-based numbers, an empty gutter
// line, the source line behind its number, a caret row under the offending span, and the message.
// For "id = 7.0" the value starts at the sixth character, giving column 6, and "^^^" covers the
// three characters of 7.0. The rows also pin the order of checks. A node's missing id is reported
// before its body is looked at. A node's error wins over the root's missing id. Meta is read
// before the body is matched. Among the root's own keys, the first error in the text is the one
// kept.
TEST(ReaderErrors, ReportsMessageAndPosition) {
  const ErrorCase cases[] = {
      {"empty text: missing id at the root", "",
       "TOML parse error at line 1, column 1\n"
       "  |\n"
       "1 | \n"
       "  | ^\n"
       "missing field `id`\n"},
      {"missing id at the root points at its start, whatever comes first", "entry_node_id = 3\n",
       "TOML parse error at line 1, column 1\n"
       "  |\n"
       "1 | entry_node_id = 3\n"
       "  | ^\n"
       "missing field `id`\n"},
      {"a float is no integer", "id = 7.0\n",
       "TOML parse error at line 1, column 6\n"
       "  |\n"
       "1 | id = 7.0\n"
       "  |      ^^^\n"
       "invalid type: floating point `7.0`, expected i64\n"},
      {"boolean entry node", "id = 1\nentry_node_id = true\n",
       "TOML parse error at line 2, column 17\n"
       "  |\n"
       "2 | entry_node_id = true\n"
       "  |                 ^^^^\n"
       "invalid type: boolean `true`, expected i64\n"},
      {"a date-time is described as a map", "id = 1979-05-27\n",
       "TOML parse error at line 1, column 6\n"
       "  |\n"
       "1 | id = 1979-05-27\n"
       "  |      ^^^^^^^^^^\n"
       "invalid type: map, expected i64\n"},
      {"a string is quoted with its escapes", "id = \"a\\\"b\\\\c\\td\\u0001\"\n",
       "TOML parse error at line 1, column 6\n"
       "  |\n"
       "1 | id = \"a\\\"b\\\\c\\td\\u0001\"\n"
       "  |      ^^^^^^^^^^^^^^^^^^\n"
       "invalid type: string \"a\\\"b\\\\c\\td\\u{1}\", expected i64\n"},
      {"a string for nodes", "id = 1\nnodes = \"abc\"\n",
       "TOML parse error at line 2, column 9\n"
       "  |\n"
       "2 | nodes = \"abc\"\n"
       "  |         ^^^^^\n"
       "invalid type: string \"abc\", expected a sequence\n"},
      {"a table for nodes", "id = 1\n[nodes]\nid = 2\n",
       "TOML parse error at line 2, column 1\n"
       "  |\n"
       "2 | [nodes]\n"
       "  | ^^^^^^^\n"
       "invalid type: map, expected a sequence\n"},
      {"an array as a node", "id = 1\nnodes = [[1, 2]]\n",
       "TOML parse error at line 2, column 10\n"
       "  |\n"
       "2 | nodes = [[1, 2]]\n"
       "  |          ^^^^^^\n"
       "invalid type: sequence, expected struct DialogNode\n"},
      {"an integer as a node", "id = 1\nnodes = [5]\n",
       "TOML parse error at line 2, column 10\n"
       "  |\n"
       "2 | nodes = [5]\n"
       "  |          ^\n"
       "invalid type: integer `5`, expected struct DialogNode\n"},
      {"a date-time as a node is a table without id", "id = 1\nnodes = [07:32:00]\n",
       "TOML parse error at line 2, column 10\n"
       "  |\n"
       "2 | nodes = [07:32:00]\n"
       "  |          ^^^^^^^^\n"
       "missing field `id`\n"},
      {"a node without id points at its header", "id = 1\n\n[[nodes]]\nsay = []\n",
       "TOML parse error at line 3, column 1\n"
       "  |\n"
       "3 | [[nodes]]\n"
       "  | ^^^^^^^^^\n"
       "missing field `id`\n"},
      {"missing id comes before a faulty body", "id = 1\nnodes = [{ say = 3 }]\n",
       "TOML parse error at line 2, column 10\n"
       "  |\n"
       "2 | nodes = [{ say = 3 }]\n"
       "  |          ^^^^^^^^^^^\n"
       "missing field `id`\n"},
      {"a faulty node wins over the missing root id", "[[nodes]]\nsay = [\"hi\"]\n",
       "TOML parse error at line 1, column 1\n"
       "  |\n"
       "1 | [[nodes]]\n"
       "  | ^^^^^^^^^\n"
       "missing field `id`\n"},
      {"a node id of the wrong kind", "id = 1\n[[nodes]]\nid = \"n1\"\nsay = []\n",
       "TOML parse error at line 3, column 6\n"
       "  |\n"
       "3 | id = \"n1\"\n"
       "  |      ^^^^\n"
       "invalid type: string \"n1\", expected i64\n"},
      {"an unrecognised body points at the node's header",
       "id = 1\n[[nodes]]\nid = 2\nsay = \"one line\"\n",
       "TOML parse error at line 2, column 1\n"
       "  |\n"
       "2 | [[nodes]]\n"
       "  | ^^^^^^^^^\n"
       "data did not match any variant of untagged enum DialogNodeData\n"},
      {"an unrecognised inline node points at its text", "id = 1\nnodes = [{ id = 2, next = 3 }]\n",
       "TOML parse error at line 2, column 10\n"
       "  |\n"
       "2 | nodes = [{ id = 2, next = 3 }]\n"
       "  |          ^^^^^^^^^^^^^^^^^^^^\n"
       "data did not match any variant of untagged enum DialogNodeData\n"},
      {"the body is recognised after the meta is read",
       "id = 1\n[[nodes]]\nid = 2\nnext = 1\nmeta = { y = 1 }\n",
       "TOML parse error at line 5, column 8\n"
       "  |\n"
       "5 | meta = { y = 1 }\n"
       "  |        ^^^^^^^^^\n"
       "missing field `x`\n"},
      {"missing y in a meta with its own header",
       "id = 1\n[[nodes]]\nid = 2\nsay = []\n[nodes.meta]\nx = 1\n",
       "TOML parse error at line 5, column 1\n"
       "  |\n"
       "5 | [nodes.meta]\n"
       "  | ^^^^^^^^^^^^\n"
       "missing field `y`\n"},
      {"a meta coordinate of the wrong kind",
       "id = 1\n[[nodes]]\nid = 2\nsay = []\nmeta = { x = \"left\", y = true }\n",
       "TOML parse error at line 5, column 14\n"
       "  |\n"
       "5 | meta = { x = \"left\", y = true }\n"
       "  |              ^^^^^^\n"
       "invalid type: string \"left\", expected f64\n"},
      {"meta keys are read in the order of the text",
       "id = 1\n[[nodes]]\nid = 2\nsay = []\nmeta = { y = true, x = \"left\" }\n",
       "TOML parse error at line 5, column 14\n"
       "  |\n"
       "5 | meta = { y = true, x = \"left\" }\n"
       "  |              ^^^^\n"
       "invalid type: boolean `true`, expected f64\n"},
      {"a string as meta", "id = 1\nnodes = [{ id = 2, say = [], meta = \"here\" }]\n",
       "TOML parse error at line 2, column 37\n"
       "  |\n"
       "2 | nodes = [{ id = 2, say = [], meta = \"here\" }]\n"
       "  |                                     ^^^^^^\n"
       "invalid type: string \"here\", expected struct NodeMeta\n"},
      {"a date-time as meta is a table without x",
       "id = 1\nnodes = [{ id = 2, say = [], meta = 1979-05-27T07:32:00Z }]\n",
       "TOML parse error at line 2, column 37\n"
       "  |\n"
       "2 | nodes = [{ id = 2, say = [], meta = 1979-05-27T07:32:00Z }]\n"
       "  |                                     ^^^^^^^^^^^^^^^^^^^^\n"
       "missing field `x`\n"},
      {"an empty meta array", "id = 1\n[[nodes]]\nid = 2\nsay = []\nmeta = []\n",
       "TOML parse error at line 5, column 8\n"
       "  |\n"
       "5 | meta = []\n"
       "  |        ^^\n"
       "invalid length 0, expected struct NodeMeta with 4 elements\n"},
      {"a meta array of one number", "id = 1\n[[nodes]]\nid = 2\nsay = []\nmeta = [5]\n",
       "TOML parse error at line 5, column 8\n"
       "  |\n"
       "5 | meta = [5]\n"
       "  |        ^^^\n"
       "invalid length 1, expected struct NodeMeta with 4 elements\n"},
      {"a meta array item of the wrong kind",
       "id = 1\n[[nodes]]\nid = 2\nsay = []\nmeta = [1, 2, nan, \"wide\"]\n",
       "TOML parse error at line 5, column 20\n"
       "  |\n"
       "5 | meta = [1, 2, nan, \"wide\"]\n"
       "  |                    ^^^^^^\n"
       "invalid type: string \"wide\", expected f64\n"},
      {"the first error of the root is kept", "nodes = 3\nid = \"x\"\n",
       "TOML parse error at line 1, column 9\n"
       "  |\n"
       "1 | nodes = 3\n"
       "  |         ^\n"
       "invalid type: integer `3`, expected a sequence\n"},
      {"non-ASCII text before the value counts by characters",
       "id = 1\nnodes = [{ id = 2, say = [\"Grüße, Ünal\"], meta = [1.5] }]\n",
       "TOML parse error at line 2, column 50\n"
       "  |\n"
       "2 | nodes = [{ id = 2, say = [\"Grüße, Ünal\"], meta = [1.5] }]\n"
       "  |                                                  ^^^^^\n"
       "invalid length 1, expected struct NodeMeta with 4 elements\n"},
      {"the gutter widens with the line number",
       "id = 1\n\n\n\n\n\n\n\n\n[[nodes]]\nid = 1\nsay = []\nnext = 4.0\n",
       "TOML parse error at line 10, column 1\n"
       "   |\n"
       "10 | [[nodes]]\n"
       "   | ^^^^^^^^^\n"
       "data did not match any variant of untagged enum DialogNodeData\n"},
      {"CRLF line ends", "id = 1\r\nentry_node_id = 2.5\r\n",
       "TOML parse error at line 2, column 17\n"
       "  |\n"
       "2 | entry_node_id = 2.5\n"
       "  |                 ^^^\n"
       "invalid type: floating point `2.5`, expected i64\n"},
      {"a byte-order mark is skipped", "\xEF\xBB\xBFid = -0.0\n",
       "TOML parse error at line 1, column 6\n"
       "  |\n"
       "1 | id = -0.0\n"
       "  |      ^^^^\n"
       "invalid type: floating point `-0.0`, expected i64\n"},
  };
  // All rows run even after a failure, each labelled by its name.
  for (const auto& c : cases) EXPECT_EQ(report_of(c.text), c.report) << c.name;
}

// Faults in the TOML syntax itself come from the TOML parser with its own wording, inside the same
// frame. For the duplicate key, column 6 is the second value. In the overflow row the literal's 20
// digits fill columns 6 to 25, and the caret stands at column 26, right after them.
TEST(ReaderErrors, SyntaxErrorsAreTheTomlReadersOwn) {
  EXPECT_EQ(report_of("id = 1\nid = 2\n"),
            "TOML parse error at line 2, column 6\n"
            "  |\n"
            "2 | id = 2\n"
            "  |      ^\n"
            "Error while parsing key-value pair: cannot redefine existing integer 'id'\n");
  EXPECT_EQ(report_of("id = 99999999999999999999\n"),
            "TOML parse error at line 1, column 26\n"
            "  |\n"
            "1 | id = 99999999999999999999\n"
            "  |                          ^\n"
            "Error while parsing decimal integer: '99999999999999999999' is not representable in "
            "64 bits\n");
}

}  // namespace

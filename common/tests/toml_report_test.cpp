/*
 * Pins the exact text of render_toml_report: a header with line and column, an empty gutter row,
 * the numbered source line, a caret row and the message. The cases cover gutter width, columns
 * counted in characters, spans cut short, carriage returns and a byte-order mark. They then cover
 * a window on very long lines and the escaping of control and stray bytes. Last,
 * parse_toml_document must put its syntax errors in the same form.
 */
#include <gtest/gtest.h>

#include <string>

#include "toml_document.hpp"

namespace {

// The end is exclusive: span(1, 6, 1, 9) marks columns 6 to 8, the three characters of 7.0, as
// three carets.
toml::source_region span(toml::source_index line, toml::source_index column,
                         toml::source_index end_line, toml::source_index end_column) {
  toml::source_region region;
  region.begin = {line, column};
  region.end = {end_line, end_column};
  return region;
}

struct ReportCase {
  const char* name;
  std::string source;
  toml::source_region region;
  std::string expected;
};

TEST(TomlReport, RendersTheOffendingLineWithCarets) {
  const std::string ten_lines =
      "a = 1\nb = 2\nc = 3\nd = 4\ne = 5\nf = 6\ng = 7\nh = 8\ni = 9\nj = x\n";
  const ReportCase cases[] = {
      {"one caret per character of the span", "id = 7.0\n", span(1, 6, 1, 9),
       "TOML parse error at line 1, column 6\n"
       "  |\n"
       "1 | id = 7.0\n"
       "  |      ^^^\n"
       "msg\n"},
      {"the gutter widens with the line number", ten_lines, span(10, 5, 10, 6),
       "TOML parse error at line 10, column 5\n"
       "   |\n"
       "10 | j = x\n"
       "   |     ^\n"
       "msg\n"},
      {"columns count characters, not bytes", "name = \"héllo\" = 1\n", span(1, 16, 1, 17),
       "TOML parse error at line 1, column 16\n"
       "  |\n"
       "1 | name = \"héllo\" = 1\n"
       "  |                ^\n"
       "msg\n"},
      {"an empty text still gets one caret", "", span(1, 1, 1, 1),
       "TOML parse error at line 1, column 1\n"
       "  |\n"
       "1 | \n"
       "  | ^\n"
       "msg\n"},
      {"a carriage return is not part of the line", "a = 1\r\nb = @\r\n", span(2, 5, 2, 6),
       "TOML parse error at line 2, column 5\n"
       "  |\n"
       "2 | b = @\n"
       "  |     ^\n"
       "msg\n"},
      {"a span over several lines is cut at the end of its first", "a = \"\"\"\nxy\n\"\"\"\n",
       span(1, 5, 3, 4),
       "TOML parse error at line 1, column 5\n"
       "  |\n"
       "1 | a = \"\"\"\n"
       "  |     ^^^\n"
       "msg\n"},
      {"a span longer than the line is cut to the line", "ab\n", span(1, 1, 1, 40),
       "TOML parse error at line 1, column 1\n"
       "  |\n"
       "1 | ab\n"
       "  | ^^\n"
       "msg\n"},
      {"a byte-order mark is not shown", "\xEF\xBB\xBFid = x\n", span(1, 6, 1, 7),
       "TOML parse error at line 1, column 6\n"
       "  |\n"
       "1 | id = x\n"
       "  |      ^\n"
       "msg\n"},
  };
  // c.name tags each failure with the case that broke.
  for (const auto& c : cases) {
    EXPECT_EQ(common::render_toml_report(c.source, c.region, "msg"), c.expected) << c.name;
  }
}

// A line far longer than a report can show is quoted around the fault only, cut on each side
// it is cut; control characters and bytes that are no UTF-8 never reach the stream as they are.
TEST(TomlReport, QuotesAWindowOfAHugeLineAndEscapesControlCharacters) {
  // The window runs from 100 characters before the fault to 99 after it. At column 3 it starts at
  // column 1 and shows 102 characters with no leading cut. At column 4900 of a 5000-character line
  // it covers 4800 to 4999, so the carets stop at the cut after 100.
  const std::string before(100, 'b');
  const std::string after(100, 'a');
  // The @ sits at column 4 + 200000 + 100 + 1 = 200105, and the three dots of the leading cut push
  // its caret 103 spaces in.
  const std::string huge_line =
      std::string(200000, 'x') + before + "@" + after + std::string(200000, 'y');
  // At 1000 characters this line is still quoted whole, while the 5000-character lines are
  // windowed.
  const std::string whole_line = std::string(999, 'w') + "@";
  const ReportCase cases[] = {
      {"a window around the fault", "k = " + huge_line + "\n", span(1, 200105, 1, 200106),
       "TOML parse error at line 1, column 200105\n"
       "  |\n"
       "1 | ..." +
           before + "@" + std::string(99, 'a') +
           "...\n"
           "  | " +
           std::string(103, ' ') +
           "^\n"
           "msg\n"},
      {"no cut before a fault near the start", std::string(5000, 'z') + "\n", span(1, 3, 1, 4),
       "TOML parse error at line 1, column 3\n"
       "  |\n"
       "1 | " +
           std::string(102, 'z') +
           "...\n"
           "  |   ^\n"
           "msg\n"},
      {"carets end at the cut", std::string(5000, 'z') + "\n", span(1, 4900, 2, 1),
       "TOML parse error at line 1, column 4900\n"
       "  |\n"
       "1 | ..." +
           std::string(200, 'z') +
           "...\n"
           "  | " +
           std::string(103, ' ') + std::string(100, '^') +
           "\n"
           "msg\n"},
      {"a line of 1000 characters is quoted whole", whole_line + "\n", span(1, 1000, 1, 1001),
       "TOML parse error at line 1, column 1000\n"
       "  |\n"
       "1 | " +
           whole_line +
           "\n"
           "  | " +
           std::string(999, ' ') +
           "^\n"
           "msg\n"},
      {"control characters and stray bytes escaped",
       std::string("a\0b", 3) + "\x1b[2J\x7f\xc2\x9b\xff = @\n", span(1, 14, 1, 15),
       "TOML parse error at line 1, column 14\n"
       "  |\n"
       "1 | a\\u0000b\\u001B[2J\\u007F\\u009B\\xFF = @\n"
       "  | " +
           std::string(36, ' ') +
           "^\n"
           "msg\n"},
      {"stray continuation bytes are a column each",
       "\x80\x80"
       "abc = @\n",
       span(1, 9, 1, 10),
       "TOML parse error at line 1, column 9\n"
       "  |\n"
       "1 | \\x80\\x80abc = @\n"
       "  | " +
           std::string(14, ' ') +
           "^\n"
           "msg\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::render_toml_report(c.source, c.region, "msg"), c.expected) << c.name;
  }
}

// The parser's own description becomes the last line, under a caret at the @.
TEST(TomlReport, SyntaxErrorsComeBackAsReports) {
  const auto document = common::parse_toml_document("a = 1\nb = @\n");
  ASSERT_FALSE(document);
  EXPECT_EQ(document.error().message,
            "TOML parse error at line 2, column 5\n"
            "  |\n"
            "2 | b = @\n"
            "  |     ^\n"
            "Error while parsing value: could not determine value type\n");
}

}  // namespace

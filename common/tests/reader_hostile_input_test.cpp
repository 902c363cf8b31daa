// Text that is no resource at all: always one report, never a crash or an exception.

#include <gtest/gtest.h>

#include <string>

#include "reader_test_support.hpp"
#include "toml_prescan.hpp"

namespace {

using reader_test::report_of;

// Concatenates part the given number of times. The reserve avoids regrowing the string for the
// 100000-fold keys used below.
std::string repeat(const std::string& part, std::size_t times) {
  std::string out;
  out.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += part;
  return out;
}

// compare clamps the length to the text, so a text shorter than prefix compares unequal and gives
// false rather than throwing.
bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The last line that every depth refusal must end with.
const std::string kTooDeep = "nesting deeper than 512 levels of tables, arrays and dotted keys\n";

// report_start is a prefix of the expected report where only the position is pinned down, or the
// whole report in the exact cases.
struct HostileCase {
  const char* name;
  std::string text;
  std::string report_start;
};

// Each case goes past 512 levels in a different way: a dotted key, a table header, an
// array-of-tables header, inline tables that each add dotted keys, and arrays nested inside inline
// tables. The prefix pins down the line, and the column where it is fixed. The ending shows that
// the prescan's refusal, not a toml++ error, is reported.
TEST(ReaderHostileInput, DeepNestingIsRefusedBeforeTheParse) {
  const HostileCase cases[] = {
      {"a dotted key", "a" + repeat(".a", 100000) + " = 1\n",
       "TOML parse error at line 1, column 1024\n"},
      {"a table header", "id = 1\n[" + repeat("a.", 100000) + "a]\n",
       "TOML parse error at line 2, column 1\n"},
      {"an array-of-tables header", "[[" + repeat("a.", 600) + "a]]\n",
       "TOML parse error at line 1, column 1\n"},
      {"inline tables with dotted keys",
       "x = " + repeat("{ b.c.d = ", 200) + "1" + repeat(" }", 200) + "\n",
       "TOML parse error at line 1, column "},
      {"arrays in inline tables", "x = " + repeat("[{a=", 300) + "1" + repeat("}]", 300) + "\n",
       "TOML parse error at line 1, column "},
  };
  // Only the start and the end of each report are checked, so the middle of a very long quoted
  // line is never compared.
  for (const auto& c : cases) {
    const std::string report = report_of(c.text);
    EXPECT_TRUE(starts_with(report, c.report_start)) << c.name << "\n" << report.substr(0, 80);
    EXPECT_TRUE(report.ends_with(kTooDeep)) << c.name;
  }
}

// Dots, brackets and braces inside quoted keys, literal strings, a comment and a multi-line string
// must not count as nesting. Neither must an escaped quote followed by two quotes, which does not
// end the string, nor floats with points. The 2000 sibling inline tables in one array would add up
// far past 512 unless depth drops on each close, and all 2000 nodes must be read.
TEST(ReaderHostileInput, DepthIsNotMiscountedByStringsCommentsOrNumbers) {
  const std::string dots = repeat(".", 2000);
  const std::string brackets = repeat("[{", 2000);
  const std::string text =
      "\"" + dots + "\" = 1\n'k" + dots + "' = '" + brackets + "'\n# " + brackets + dots +
      "\nfloats = [" + repeat("1.5, ", 2000) + "2.5]\nlong = \"\"\"" + brackets + "\\\"\"\" " +
      dots + "\"\"\"\n" + "id = 1\nnodes = [" +
      repeat("{ id = 1, say = [], meta = [1.0, 2.0] }, ", 2000) + "]\n[t.t]\nk.k.k = 1.0\n";
  EXPECT_EQ(common::prescan_toml(text).too_deep, std::nullopt);
  const auto resource = common::dialog_resource_from_toml(text);
  ASSERT_TRUE(resource) << resource.error().message.substr(0, 300);
  EXPECT_EQ(resource->nodes.size(), 2000u);
}

// The counts bracket the limit. A key of 501 parts is read and one of 513 is refused. A [[...]]
// header of 512 keys is still read, while a [...] header of 513 is refused.
TEST(ReaderHostileInput, NestingUpToTheLimitIsRead) {
  const std::string key = "a" + repeat(".a", 500);
  EXPECT_EQ(reader_test::read_ok(key + " = 1\nid = 3\n").id, 3);
  EXPECT_NE(common::prescan_toml("a" + repeat(".a", 512) + " = 1\n").too_deep, std::nullopt);
  // A header counts one level per key.
  EXPECT_EQ(reader_test::read_ok("id = 3\n[" + repeat("a.", 256) + "a]\n").id, 3);
  EXPECT_EQ(reader_test::read_ok("id = 3\n[[" + repeat("a.", 511) + "a]]\n").id, 3);
  EXPECT_NE(common::prescan_toml("[" + repeat("a.", 512) + "a]\n").too_deep, std::nullopt);
}

// toml++ takes for granted that a header's key starts after its brackets; the report is the one
// it gives when it checks.
TEST(ReaderHostileInput, HeaderWithoutAKeyIsRefusedBeforeTheParse) {
  const std::string message =
      "Error while parsing key: expected bare key starting character or string delimiter, saw ";
  const HostileCase cases[] = {
      {"a line break", "[\n",
       "TOML parse error at line 1, column 2\n  |\n1 | [\n  |  ^\n" + message + "'\\n'\n"},
      {"a comment", "id = 1\n[[ #\n",
       "TOML parse error at line 2, column 4\n  |\n2 | [[ #\n  |    ^\n" + message + "'#'\n"},
      {"a third bracket", "[[[a]]]\n",
       "TOML parse error at line 1, column 3\n  |\n1 | [[[a]]]\n  |   ^\n" + message + "'['\n"},
      {"a control character, shown escaped", "[\x01]\n",
       "TOML parse error at line 1, column 2\n  |\n1 | [\\u0001]\n  |  ^^^^^^\n" + message +
           "'\\u0001'\n"},
      {"a dot", "[ .a]\n",
       "TOML parse error at line 1, column 3\n  |\n1 | [ .a]\n  |   ^\n" + message + "'.'\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(report_of(c.text), c.report_start) << c.name;
  // What toml++ refuses itself stays its own.
  EXPECT_TRUE(report_of("[ [a]]\n")
                  .ends_with("[[array-of-table]] brackets must be contiguous (i.e. "
                             "[ [ this ] ] is prohibited)\n"));
  // A header with only a blank between its brackets is left to toml++'s own check, and its message
  // is kept.
  EXPECT_TRUE(
      report_of("[ ]\n").ends_with("tables with blank bare keys are explicitly prohibited\n"));
}

// toml++ takes for granted that an array's item starts after its "[" or a comma unless "]" does.
TEST(ReaderHostileInput, BraceWhereAnArrayItemMustStartIsRefusedBeforeTheParse) {
  const std::string message = "Error while parsing value: could not determine value type\n";
  // A '}' where an array item should start closes nothing. It must be refused at the column of the
  // brace: right after '[', after a comma followed by a comment and a line break, or after a comma
  // in an array inside an inline table.
  const HostileCase cases[] = {
      {"after the bracket", "x = [}\n",
       "TOML parse error at line 1, column 6\n  |\n1 | x = [}\n  |      ^\n" + message},
      {"after a comma and a comment", "x = [1, # c\n  }\n",
       "TOML parse error at line 2, column 3\n  |\n2 |   }\n  |   ^\n" + message},
      {"in an inline table", "x = { a = [ [1], }\n",
       "TOML parse error at line 1, column 18\n  |\n1 | x = { a = [ [1], }\n  |                  "
       "^\n" +
           message},
  };
  for (const auto& c : cases) EXPECT_EQ(report_of(c.text), c.report_start) << c.name;
  // After an item toml++ checks for itself.
  EXPECT_TRUE(report_of("x = [1 }\n").ends_with("expected comma or closing ']', saw '}'\n"));
}

// toml++ reads on after a date and a space for a time, and takes for granted that more than one
// digit follows.
TEST(ReaderHostileInput, DateWithASpaceAndOneDigitIsRefusedBeforeTheParse) {
  const std::string message = "Error while parsing value: could not determine value type\n";
  // A date, a space and one digit is refused at the column where the value starts (column 5). A
  // date-like text cut short by '=' inside an array is refused at column 6, right after '['.
  const HostileCase cases[] = {
      {"at the end of a line", "d = 1979-05-27 1\n",
       "TOML parse error at line 1, column 5\n  |\n1 | d = 1979-05-27 1\n  |     ^\n" + message},
      {"in an array", "id = 1\nd = [1978-05-2= 1,\n",
       "TOML parse error at line 2, column 6\n  |\n2 | d = [1978-05-2= 1,\n  |      ^\n" + message},
  };
  for (const auto& c : cases) EXPECT_EQ(report_of(c.text), c.report_start) << c.name;
  // A date with a space and a full time, and a plain date inside an array, must still be read.
  EXPECT_EQ(reader_test::read_ok("id = 1\nd = 1979-05-27 07:32:00\ne = [1979-05-27]\n").id, 1);
}

// After a date and its "T" toml++ takes the hour's digits for granted.
TEST(ReaderHostileInput, DateAndTWithoutAnHourIsRefusedBeforeTheParse) {
  const std::string message = "Error while parsing time: expected 2-digit hour, saw ";
  // The report points at the character right after the T. A control character there is shown
  // escaped and gets six carets, and a comma in an array is named as such.
  const HostileCase cases[] = {
      {"a control character",
       "d = 1979-05-27T\x10"
       "0:32:00\n",
       "TOML parse error at line 1, column 16\n  |\n1 | d = 1979-05-27T\\u00100:32:00\n"
       "  |                ^^^^^^\n" +
           message + "'\\u0010'\n"},
      {"a comma in an array", "d = [1979-05-27t,]\n",
       "TOML parse error at line 1, column 17\n  |\n1 | d = [1979-05-27t,]\n  |                 "
       "^\n" +
           message + "','\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(report_of(c.text), c.report_start) << c.name;
  // A lowercase t and z are accepted, so the refusal depends on the missing hour and not on the
  // letter.
  EXPECT_EQ(reader_test::read_ok("id = 1\nd = 1979-05-27t07:32:00z\n").id, 1);
}

TEST(ReaderHostileInput, GarbageGivesOneReport) {
  // Each report must start with the expected line, and the column where it is fixed, and must end
  // in a line break. The NUL case passes a length of 10 (seven visible characters and three NULs)
  // because the literal alone would stop at the first NUL.
  const HostileCase cases[] = {
      {"invalid UTF-8 in a string", "id = \"\xFF\xFE\"\n",
       "TOML parse error at line 1, column 6\n"},
      {"invalid UTF-8 in a key", "id = 1\n\xC3 = 2\n", "TOML parse error at line 1, column "},
      {"NUL bytes", std::string("id = 1\n\0\0\0", 10), "TOML parse error at line 2, column 1\n"},
      {"binary noise", "\x01\x02\x7F\x80\xFF[[{{\"", "TOML parse error at line 1, column "},
      {"an unterminated string", "id = \"never ends\n", "TOML parse error at line 1, column "},
      {"an unterminated array", "id = 1\nnodes = [{ id = 1, say = [] },",
       "TOML parse error at line 2"},
      {"an integer beyond 64 bits", "id = -9223372036854775809\n",
       "TOML parse error at line 1, column "},
      {"a float beyond range", "id = 1\nnodes = [{ id = 1, say = [], meta = [1e999, 0] }]\n",
       "TOML parse error at line 2, column "},
      {"not TOML", "<html><body>hello</body></html>\n", "TOML parse error at line 1, column "},
      {"a lone byte-order mark", "\xEF\xBB\xBF", "TOML parse error at line 1, column 1\n"},
      {"a lone carriage return", "id = 1\rnodes = []", "TOML parse error at line 1, column "},
  };
  for (const auto& c : cases) {
    const std::string report = report_of(c.text);
    EXPECT_TRUE(starts_with(report, c.report_start)) << c.name << "\n" << report;
    EXPECT_TRUE(report.ends_with("\n")) << c.name;
  }
}

}  // namespace

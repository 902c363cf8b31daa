// What the file says is what the resource holds: a line-ending backslash trims only spaces, tabs
// and line breaks, and no text reaches the parser's blank test where it has no answer.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>

#include "reader_test_support.hpp"
#include "toml_document.hpp"
#include "toml_writer.hpp"

namespace {

using reader_test::read_ok;
using reader_test::report_of;

// One row: the TOML form of a string (quotes included) and the exact text it must read as.
struct ExactCase {
  const char* name;
  std::string line;  // the TOML form of the one line of a Say node
  std::string text;  // what it reads as
};

// Opens the say array of a single node; callers append a string's form and "]\n" to close it.
const std::string kHead = "id = 1\n[[nodes]]\nid = 2\nsay = [";

// Returns the node's single line. If the shape is wrong it returns a marker such as "(no node)"
// instead, which matches no expected text, so the row fails on the value.
std::string line_read(const std::string& form) {
  const auto resource = read_ok(kHead + form + "]\n");
  if (resource.nodes.size() != 1) return "(no node)";
  const auto* say = std::get_if<common::Say>(&resource.nodes[0].data);
  if (say == nullptr || say->say.size() != 1) return "(no line)";
  return say->say[0];
}

// After a line-ending backslash only spaces, tabs and line breaks (LF or CRLF) are removed, up to
// the next other character. Other Unicode blanks such as U+3000 or U+00A0 are kept. For example,
// `x\` followed by space, tab, CRLF, an empty line and tab, space, CRLF, then µ reads as "xµ". An
// escaped backslash (`\\`) is not line-ending, so the break after it stays.
TEST(ReaderExactText, LineEndingBackslashTrimsOnlySpacesTabsAndLineBreaks) {
  const ExactCase cases[] = {
      {"ideographic space", "\"\"\"\\\n\u3000Hello\"\"\"", "\u3000Hello"},
      {"no-break space alone on a line", "\"\"\"a\\\n\u00A0\nb\"\"\"", "a\u00A0\nb"},
      {"each of the Unicode blanks",
       "\"\"\"\\\n\u1680\\\n\u180E\\\n\u2000\\\n\u200B\\\n\u202F\\\n\u205F\\\n\u2060\\\n\uFEFF\"\""
       "\"",
       "\u1680\u180E\u2000\u200B\u202F\u205F\u2060\uFEFF"},
      {"section sign", "\"\"\"x\\\n  \u00A7 y\"\"\"", "x\u00A7 y"},
      {"micro sign after blank lines", "\"\"\"x\\ \t\r\n\n\t \r\n\u00B5\"\"\"", "x\u00B5"},
      {"four-byte character", "\"\"\"\\\n\U0001F600!\"\"\"", "\U0001F600!"},
      {"escapes and quotes around it",
       "\"\"\"\\t\\u00e9\\\\\\\n\u3000\\\"\\U0001F600\\\n  \u00A0\"\"\"\"\"",
       "\t\u00E9\\\u3000\"\U0001F600\u00A0\"\""},
      {"CRLF line breaks inside", "\"\"\"\r\na\\\r\n\u3000b\r\nc\"\"\"", "a\u3000b\nc"},
      // Neighbours that stay as they were.
      {"spaces, tabs and blank lines", "\"\"\"a\\  \t\n \t\n\n    b\"\"\"", "ab"},
      {"a trimmed run up to the closing quotes", "\"\"\"a\\\n   \"\"\"", "a"},
      {"no-break space without a backslash", "\"\"\"a\n\u00A0b\"\"\"", "a\n\u00A0b"},
      {"no-break space in a basic string", "\"\u00A0a\u3000\"", "\u00A0a\u3000"},
      {"no-break space in a literal string", "'''\u00A0\n\u00A7'''", "\u00A0\n\u00A7"},
      {"escaped backslash before a break", "\"\"\"a\\\\\n\u00A0\"\"\"", "a\\\n\u00A0"},
  };
  for (const auto& c : cases) EXPECT_EQ(line_read(c.line), c.text) << c.name;
}

// Non-ASCII characters inside quoted keys survive as written, whether looked up by at_path, by
// operator[], or through a header that mixes basic and literal quoted parts.
TEST(ReaderExactText, KeysInQuotesKeepTheirCharacters) {
  const auto document = common::parse_toml_document(
      "\"\u00B5\" = \"x\"\n'\u00A7 \u3000' = 1\n[\"\u00E9t\u00E9\".'\u00B5']\n\"\u00A7\" = 2\n");
  ASSERT_TRUE(document) << document.error().message;
  EXPECT_EQ(document->at_path("\u00B5").value_or(std::string()), "x");
  EXPECT_EQ((*document)["\u00A7 \u3000"].value_or(0), 1);
  EXPECT_EQ((*document)["\u00E9t\u00E9"]["\u00B5"]["\u00A7"].value_or(0), 2);
}

TEST(ReaderExactText, PositionsAfterAStandInStay) {
  const std::string report =
      report_of(kHead + "]\nmeta = { x = 1.0, n = \"\"\"\\\n\u00A7\"\"\", y = \"y\" }\n");
  EXPECT_EQ(report,
            "TOML parse error at line 6, column 11\n  |\n6 | \u00A7\"\"\", y = \"y\" }\n"
            "  |           ^^^\ninvalid type: string \"y\", expected f64\n");
}

struct RefusedCase {
  const char* name;
  std::string text;
  std::string report;
};

TEST(ReaderExactText, CharactersTheParserMustNotTestAreRefusedWhereTheyStand) {
  const RefusedCase cases[] = {
      {"a bare key", "\u00B5 = \"x\"\n",
       "TOML parse error at line 1, column 1\n  |\n1 | \u00B5 = \"x\"\n  | ^\n"
       "unexpected character U+00B5 outside a string or comment\n"},
      {"after a value", "id = 1\nx = 1\u00A7\n",
       "TOML parse error at line 2, column 6\n  |\n2 | x = 1\u00A7\n  |      ^\n"
       "unexpected character U+00A7 outside a string or comment\n"},
      {"after a string", "x = \"a\" \u3000\n",
       "TOML parse error at line 1, column 9\n  |\n1 | x = \"a\" \u3000\n  |         ^\n"
       "unexpected character U+3000 outside a string or comment\n"},
      {"in a header", "[a.\u00B5]\n",
       "TOML parse error at line 1, column 4\n  |\n1 | [a.\u00B5]\n  |    ^\n"
       "unexpected character U+00B5 outside a string or comment\n"},
      {"in an inline table", "x = { \u00FE = 1 }\n",
       "TOML parse error at line 1, column 7\n  |\n1 | x = { \u00FE = 1 }\n  |       ^\n"
       "unexpected character U+00FE outside a string or comment\n"},
      {"a backslash before it", "x = \"\"\"\\\u00B5\"\"\"\n",
       "TOML parse error at line 1, column 9\n  |\n1 | x = \"\"\"\\\u00B5\"\"\"\n  |         ^\n"
       "unknown escape sequence '\\\u00B5'\n"},
      {"a backslash and a Unicode blank before a break", "x = \"\"\"a\\\u3000\nb\"\"\"\n",
       "TOML parse error at line 1, column 10\n  |\n1 | x = \"\"\"a\\\u3000\n  |          ^\n"
       "unknown escape sequence '\\\u3000'\n"},
      {"a backslash, blanks, then it", "x = \"\"\"a\\  \u00A7\n\"\"\"\n",
       "TOML parse error at line 1, column 12\n  |\n1 | x = \"\"\"a\\  \u00A7\n  |            ^\n"
       "line-ending backslashes must be the last non-whitespace character on the line\n"},
  };
  // Parses the text directly, so these messages are the parser's own. ASSERT_FALSE ends the test
  // before error() would be read on a success.
  for (const auto& c : cases) {
    const auto document = common::parse_toml_document(c.text);
    ASSERT_FALSE(document) << c.name;
    EXPECT_EQ(document.error().message, c.report) << c.name;
  }
}

TEST(ReaderExactText, NoUtf8StaysTheParsersToReport) {
  // The first fault in the text is reported, not a later character.
  const std::string report = report_of("id = \"\xFF\"\n\u00B5 = 1\n");
  EXPECT_EQ(report.rfind("TOML parse error at line 1, column ", 0), 0u) << report;
}

}  // namespace

namespace {

// Texts over an alphabet that reaches every branch of the trimming rule.
std::string random_text(std::mt19937_64& random) {
  // Covers every case the trimming rule handles: ASCII letters, the blanks it trims, the quote and
  // backslash that need escaping, and non-ASCII characters of two, three and four UTF-8 bytes,
  // Unicode blanks among them.
  static const std::string kAlphabet[] = {
      "a",      "Z",      " ",      "\t",     "\n",     "\"",     "\\",     "'",
      "#",      "\u00A0", "\u3000", "\u1680", "\u180E", "\u2000", "\u200B", "\u202F",
      "\u205F", "\u2060", "\uFEFF", "\u00A7", "\u00B5", "\u00E9", "\u2D60", "\U0001F600",
  };
  std::string out;
  // Lengths run from 0 to 11, so the empty text is among the cases.
  const std::size_t length = random() % 12;
  for (std::size_t i = 0; i < length; ++i) out += kAlphabet[random() % std::size(kAlphabet)];
  return out;
}

// `text` as a multi-line basic string with line-ending backslashes put in at random before
// characters that no trimming would take away.
std::string multiline_form(const std::string& text, std::mt19937_64& random) {
  // Each entry is a backslash followed only by spaces, tabs, LF or CRLF, all of which trimming
  // removes. Putting one in therefore leaves the read text unchanged.
  static const char* kBreaks[] = {"\\\n", "\\  \n", "\\\t\r\n", "\\\n\n  \t", "\\ \n \r\n\t\t"};
  std::string out = "\"\"\"";
  // A line break right after the opening quotes is not part of the text.
  if (random() % 2 || text.starts_with('\n')) out += '\n';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool blank = c == ' ' || c == '\t' || c == '\n';
    // UTF-8 continuation bytes have the form 10xxxxxx. Breaks go only before a character's first
    // byte, never inside a character, and never before a space, tab or newline, which trimming
    // would take too.
    const bool starts_character = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts_character && !blank && random() % 3 == 0) out += kBreaks[random() % 5];
    // Escaping quotes and backslashes keeps a run of quotes from closing the string and a
    // backslash from starting an escape or a line-ending break.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  // A break just before the closing quotes trims to nothing, so the text still reads back whole.
  if (random() % 2) out += kBreaks[random() % 5];
  return out + "\"\"\"";
}

TEST(ReaderExactText, RandomTextsReadBackExactlyAndWriteTheSameAgain) {
  // The fixed seed makes every run produce the same 2000 texts, so any failure repeats.
  std::mt19937_64 random(8);
  for (int round = 0; round < 2000; ++round) {
    const std::string text = random_text(random);
    const std::string form = multiline_form(text, random);
    const auto resource = common::dialog_resource_from_toml(kHead + form + "]\n");
    ASSERT_TRUE(resource) << form << "\n" << resource.error().message;
    const auto* say = std::get_if<common::Say>(&resource->nodes.at(0).data);
    ASSERT_TRUE(say != nullptr && say->say.size() == 1) << form;
    ASSERT_EQ(say->say[0], text) << form;

    // Round trip: the written text must read back as an equal resource. Writing that again must
    // give the same text byte for byte.
    const std::string written = common::dialog_resource_to_toml(*resource);
    const auto read = common::dialog_resource_from_toml(written);
    ASSERT_TRUE(read) << written << "\n" << read.error().message;
    EXPECT_EQ(*read, *resource) << written;
    EXPECT_EQ(common::dialog_resource_to_toml(*read), written);
  }
}

}  // namespace

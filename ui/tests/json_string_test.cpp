// Strings written into batch texts: what the page's parser and script calls get for hostile
// bytes.

#include "json_string.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// U+FFFD, the replacement character, as its three UTF-8 bytes.
constexpr std::string_view kFffd = "\xEF\xBF\xBD";

struct StringCase {
  const char* name;
  std::string_view text;
  std::string written;  // between the quotes
};

// gtest prints each case by its name rather than by the raw bytes of its text.
void PrintTo(const StringCase& c, std::ostream* os) {
  *os << c.name;
}

// Concatenates n copies of s; n of zero or less gives an empty string.
std::string times(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class JsonStringCases : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonStringCases, WritesValidJsonOfTheExpectedText) {
  const StringCase& c = GetParam();
  std::string out;
  // Appends the quoted, escaped text to out, so out must equal written with quotes added.
  ui::detail::append_json_string(out, c.text);
  EXPECT_EQ(out, "\"" + c.written + "\"");
  // Whatever went in, a strict parser takes it back, and only printable ASCII or valid UTF-8
  // without line ends that a script would stop at reaches the text.
  const auto parsed = nlohmann::json::parse(out, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << out;
  EXPECT_EQ(out.find("\xE2\x80\xA8"), std::string::npos);
  EXPECT_EQ(out.find("\xE2\x80\xA9"), std::string::npos);
  // No byte below 0x20 means no raw control character; UTF-8 multi-byte bytes are all 0x80 or
  // above.
  for (char ch : out) EXPECT_GE(static_cast<unsigned char>(ch), 0x20u);
}

// Each malformed byte gives one U+FFFD ("\xC0\xAF" two, "\xE0\x80\xAF" three), while a sequence
// cut short gives one for its whole prefix: "a\xE2\x82" becomes "a" plus one U+FFFD, and the "A"
// after a cut is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringCases,
    ::testing::Values(StringCase{"plain", "hello", "hello"},
                      StringCase{"quote_and_backslash", R"(say "hi" \o/)", R"(say \"hi\" \\o/)"},
                      StringCase{"line_ends_and_tab", "a\nb\r\tc", R"(a\nb\r\tc)"},
                      StringCase{"nul_and_controls", "a\0b\x01\x1f"sv, R"(a\u0000b\u0001\u001f)"},
                      StringCase{"script_line_ends", "a\u2028b\u2029c", R"(a\u2028b\u2029c)"},
                      StringCase{"markup_stays_text", "<img src=x onerror=alert(1)>",
                                 "<img src=x onerror=alert(1)>"},
                      StringCase{"multi_byte_kept", "\u00e9\u4e2d\U0001F600",
                                 "\u00e9\u4e2d\U0001F600"},
                      StringCase{"stray_continuation", "a\x80z", "a" + std::string(kFffd) + "z"},
                      StringCase{"overlong_two_bytes", "\xC0\xAF", times(kFffd, 2)},
                      StringCase{"overlong_three_bytes", "\xE0\x80\xAF", times(kFffd, 3)},
                      StringCase{"encoded_surrogate", "\xED\xA0\x80", times(kFffd, 3)},
                      StringCase{"above_the_last_code_point", "\xF4\x90\x80\x80", times(kFffd, 4)},
                      StringCase{"cut_at_the_end", "a\xE2\x82", "a" + std::string(kFffd)},
                      StringCase{"cut_before_ascii",
                                 "\xE2\x82"
                                 "A",
                                 std::string(kFffd) + "A"},
                      StringCase{"invalid_lead", "\xFF\xFE", times(kFffd, 2)}));

}  // namespace

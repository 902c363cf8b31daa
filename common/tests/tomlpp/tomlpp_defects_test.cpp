// What toml++ gets wrong, run against toml++ alone (compiled in from its headers, with its own
// assertions on). Each test expects one defect and names the guard of the reader that stands in
// for it: when an upgrade mends the defect, the test fails and the guard can be revisited (and
// tomlpp_version.hpp moved on).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <toml++/toml.h>

#include <cmath>
#include <string>
#include <type_traits>

namespace {

// The description toml++ gives for `text`, or "" when it takes it.
std::string refusal_of(const std::string& text) {
  try {
    static_cast<void>(toml::parse(text));
    return "";
  } catch (const toml::parse_error& error) {
    return std::string(error.description());
  }
}

std::string string_value(const std::string& text) {
  return toml::parse(text)["s"].value_or(std::string("<none>"));
}

bool killed_by_a_signal(int status) {
  return WIFSIGNALED(status);
}

TEST(TomlppDefects, DeepNestingOverflowsTheStack) {
  std::string key = "a";
  for (int i = 0; i < 200000; ++i) key += ".a";
  EXPECT_EXIT(refusal_of(key + " = 1\n"), killed_by_a_signal, "")
      << "guard: the nesting limit of the light scan (kMaxTomlNesting, toml_prescan)";
}

TEST(TomlppDefects, NumberTypeIsToldFromTheFirst126Characters) {
  EXPECT_EQ(refusal_of("f = " + std::string(130, '1') + ".5\n"),
            "Error while parsing value: numeric value too long to identify type - cannot exceed "
            "126 characters")
      << "guard: long floats put in a short form (kMaxTomlFloatLength, text_for_tomlpp)";
}

TEST(TomlppDefects, FloatsOfMoreThan128DigitsAreRefused) {
  EXPECT_EQ(refusal_of("f = 1." + std::string(127, '1') + "\n"),
            "Error while parsing floating-point: exceeds length limit of 128 digits (consider "
            "using exponent notation)")
      << "guard: long floats put in a short form (kMaxTomlFloatLength, text_for_tomlpp)";
}

TEST(TomlppDefects, LineEndingBackslashTrimsUnicodeBlanks) {
  // TOML 1.0 trims only spaces, tabs and line breaks there.
  EXPECT_EQ(string_value("s = \"\"\"a\\\n\xE3\x80\x80"
                         "b\"\"\"\n"),
            "ab")
      << "guard: stand-ins and the exact reading of multi-line strings (toml_multiline_string)";
  EXPECT_EQ(string_value("s = \"\"\"a\\\n\xC2\xA0"
                         "b\"\"\"\n"),
            "ab")
      << "guard: stand-ins and the exact reading of multi-line strings (toml_multiline_string)";
}

// Its blank test reaches __builtin_unreachable for U+00A1 to U+0499, so that a constant
// evaluation of it fails there.
template <char32_t C>
concept blank_test_is_defined = requires {
  typename std::integral_constant<bool, toml::impl::is_non_ascii_horizontal_whitespace(C)>;
};

TEST(TomlppDefects, BlankTestIsUndefinedForMostOfLatinAndCyrillic) {
  EXPECT_TRUE(blank_test_is_defined<U'\u3000'>);
  EXPECT_TRUE(blank_test_is_defined<U'\u0500'>);
  EXPECT_FALSE(blank_test_is_defined<U'\u00E9'>)
      << "guard: non-ASCII refused outside strings and after a backslash (toml_prescan)";
  EXPECT_FALSE(blank_test_is_defined<U'\u0416'>)
      << "guard: non-ASCII refused outside strings and after a backslash (toml_prescan)";
}

TEST(TomlppDefects, NegativeNanLosesItsSign) {
  const double value = toml::parse("f = -nan\n")["f"].value_or(0.0);
  EXPECT_TRUE(std::isnan(value));
  EXPECT_FALSE(std::signbit(value)) << "guard: the sign read from the text (toml_source_text)";
}

// Where toml++ takes a character for granted instead of checking it, its assertion fires.
struct AssumedCase {
  const char* name;
  std::string text;
  const char* guard;
};

class TomlppAssumes : public testing::TestWithParam<AssumedCase> {};

TEST_P(TomlppAssumes, TheCharacterItTakesForGranted) {
  EXPECT_DEATH(refusal_of(GetParam().text), "Assertion") << "guard: " << GetParam().guard;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TomlppAssumes,
    testing::Values(AssumedCase{"HeaderKey", "[\n", "header_key_can_start (toml_prescan)"},
                    AssumedCase{"ArrayItem", "x = [}\n",
                                "the brace where an item starts (toml_prescan)"},
                    AssumedCase{"TimeAfterDateAndSpace", "d = 1979-05-27 1\n",
                                "a date, a space and one digit (scan_bare_value, toml_prescan)"},
                    AssumedCase{"HourAfterT",
                                "d = 1979-05-27T\x10"
                                "0:32:00\n",
                                "a date and T without the hour (scan_bare_value, toml_prescan)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Tests plain_float and toml_float against fixed values and random bit patterns. Both must write
 * the shortest digits that read back to the value, spelled out in full with zeros and never with
 * an exponent. toml_float also adds `.0` to whole numbers, uses TOML's inf and nan spellings and
 * keeps the sign of a NaN.
 */
#include "float_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

struct FloatCase {
  double value;
  std::string plain;
  std::string toml;
};

std::string zeros(std::size_t n) {
  return std::string(n, '0');
}

TEST(FloatText, ShortestDigitsPaddedWithZerosNeverAnExponent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Whole values get `.0` only in the TOML form. 2^60 is 1152921504606846976 exactly, yet it is
  // written as its shortest digits padded with zeros: 1152921504606847000. NaN keeps its sign only
  // in the TOML form.
  const FloatCase cases[] = {
      {160.0, "160", "160.0"},
      {0.5, "0.5", "0.5"},
      {0.0, "0", "0.0"},
      {-0.0, "-0", "-0.0"},
      {0.1, "0.1", "0.1"},
      {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
      {1e16, "10000000000000000", "10000000000000000.0"},
      {1e21, "1" + zeros(21), "1" + zeros(21) + ".0"},
      {1e23, "1" + zeros(23), "1" + zeros(23) + ".0"},
      {std::ldexp(1.0, 60), "1152921504606847000", "1152921504606847000.0"},
      {1.5e300, "15" + zeros(299), "15" + zeros(299) + ".0"},
      {-1.5e300, "-15" + zeros(299), "-15" + zeros(299) + ".0"},
      {std::numeric_limits<double>::max(), "17976931348623157" + zeros(292),
       "17976931348623157" + zeros(292) + ".0"},
      {std::numeric_limits<double>::denorm_min(), "0." + zeros(323) + "5", "0." + zeros(323) + "5"},
      {1e-7, "0.0000001", "0.0000001"},
      {-2.25, "-2.25", "-2.25"},
      {123.456, "123.456", "123.456"},
      {inf, "inf", "inf"},
      {-inf, "-inf", "-inf"},
      {nan, "NaN", "nan"},
      {-nan, "NaN", "-nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::plain_float(c.value), c.plain) << c.toml;
    EXPECT_EQ(common::toml_float(c.value), c.toml) << c.toml;
  }
}

// Any finite double: the text reads back to it, and no shorter run of digits would.
TEST(FloatText, RandomValuesReadBackWithTheShortestDigits) {
  std::mt19937_64 random(42);
  for (int i = 0; i < 20000; ++i) {
    double value;
    // Random 64-bit patterns reach subnormals, huge exponents and both signs; infinities and NaNs
    // are skipped.
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = common::toml_float(value);
    ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    const double back = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(back, value) << text;
    // Checked apart, because -0.0 == 0.0.
    ASSERT_EQ(std::signbit(back), std::signbit(value)) << text;

    char shortest[32];
    const auto end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific)
            .ptr;
    const std::string form(shortest, end);
    std::size_t significant = 0;
    for (char c : form.substr(0, form.find('e'))) significant += c >= '0' && c <= '9';
    std::size_t written = 0;
    // Trailing zeros and dots are cut, then digits are counted from the first nonzero one,
    // skipping the point; e.g. 160.0 becomes 16, two digits, matching 1.6e+02.
    const std::string digits = text.substr(0, text.find_last_not_of(".0") + 1);
    const std::size_t first = digits.find_first_of("123456789");
    for (std::size_t k = first; k < digits.size(); ++k) written += digits[k] != '.';
    EXPECT_EQ(written, significant) << text << " against " << form;
  }
}

}  // namespace

#include "float_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

struct FloatCase {
  double value;
  const char* plain;
  const char* toml;
};

TEST(FloatText, ShortestDigitsWithoutExponent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const FloatCase cases[] = {
      {160.0, "160", "160.0"},
      {0.5, "0.5", "0.5"},
      {0.0, "0", "0.0"},
      {-0.0, "-0", "-0.0"},
      {0.1, "0.1", "0.1"},
      {1e21, "1000000000000000000000", "1000000000000000000000.0"},
      {1e-7, "0.0000001", "0.0000001"},
      {-2.25, "-2.25", "-2.25"},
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

TEST(FloatText, ReadsBackToTheSameValue) {
  const double values[] = {0.1 + 0.2, 1.0 / 3.0, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(), 123456.789e10};
  for (double v : values) {
    EXPECT_EQ(std::strtod(common::toml_float(v).c_str(), nullptr), v);
  }
}

}  // namespace

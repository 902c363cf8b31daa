// Coordinates as the writer puts them: plain decimals of any length, and NaN with its sign.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "float_text.hpp"
#include "reader_test_support.hpp"

namespace {

using reader_test::read_ok;
using reader_test::report_of;

// Wraps a meta value in a resource with one node and returns that node's meta. When the read is
// refused, read_ok has already recorded the failure and returns an empty resource; that case, or a
// node without meta, gives a default NodeMeta, so the checks that follow fail instead of indexing
// an empty vector.
common::NodeMeta meta_of(const std::string& meta) {
  const auto resource = read_ok("id = 1\n[[nodes]]\nid = 2\nsay = []\nmeta = " + meta + "\n");
  if (resource.nodes.size() != 1 || !resource.nodes[0].meta) return {};
  return *resource.nodes[0].meta;
}

// The ASSERT requires each extreme value, as toml_float writes it, to run past 128 characters, so
// the reader is tested on decimals of that length. The same text is used as both x and y of an
// array meta.
TEST(ReaderFloats, PlainDecimalsLongerThanTomlppTakes) {
  const double values[] = {std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           -1e-200,
                           1e200};
  for (double value : values) {
    const std::string text = common::toml_float(value);
    ASSERT_GT(text.size(), 128u) << text;
    const common::NodeMeta meta = meta_of("[" + text + ", " + text + "]");
    EXPECT_EQ(meta.x, value) << text;
    EXPECT_EQ(meta.y, value) << text;
  }
}

// toml++ tells a number's type from its first 127 characters; a point after them is still read.
TEST(ReaderFloats, WholeFloatsAroundTheLengthWhereTomlppStopsLooking) {
  // Digit counts from 120 to 132 straddle 127: with 127 digits and no sign, the '.' is the 128th
  // character. The expected value comes from strtod on the text without underscores, so the plain
  // x and the y with a '_' after its first digit must both match it, with every sign.
  for (std::size_t digits = 120; digits <= 132; ++digits) {
    for (const std::string sign : {"", "-", "+"}) {
      const std::string number = "4" + std::string(digits - 1, '0') + ".0";
      const std::string underscored = "4_" + std::string(digits - 1, '0') + ".0";
      const double value = std::strtod((sign + number).c_str(), nullptr);
      const common::NodeMeta meta = meta_of("[" + sign + number + ", " + sign + underscored + "]");
      EXPECT_EQ(meta.x, value) << sign << digits;
      EXPECT_EQ(meta.y, value) << sign << digits << " underscored";
    }
  }
}

// The decimal for denorm_min runs far past 128 characters. The error for the string after it must
// still point at the 1-based column where "y" starts, and the caret line is padded with the same
// number of spaces, so reading the long float must not shift positions.
TEST(ReaderFloats, PositionsAfterALongFloatStay) {
  const std::string tiny = common::toml_float(std::numeric_limits<double>::denorm_min());
  const std::string line = "meta = [" + tiny + ", \"y\"]";
  const std::string report = report_of("id = 1\n[[nodes]]\nid = 2\nsay = []\n" + line + "\n");
  const std::string column = std::to_string(line.find("\"y\"") + 1);
  EXPECT_EQ(report, "TOML parse error at line 5, column " + column + "\n  |\n5 | " + line +
                        "\n  |" + std::string(line.find("\"y\"") + 1, ' ') +
                        "^^^\ninvalid type: string \"y\", expected f64\n");
}

// A 200-digit integer does not fit in 64 bits, and 1 followed by 200 ones with exponent 999 is
// beyond double range. Each must still be refused, with the report on its own line, even under the
// key x, which the reader otherwise drops.
TEST(ReaderFloats, LongLiteralsThatAreNoFloatStayErrors) {
  const std::string digits(200, '1');
  EXPECT_NE(report_of("id = " + digits + "\n").find("TOML parse error at line 1"),
            std::string::npos);
  EXPECT_NE(report_of("id = 1\nx = 1" + digits + "e999\n").find("TOML parse error at line 2"),
            std::string::npos);
}

// The sign of a NaN is kept whether it is written as -nan, nan or +nan. -inf keeps its sign too.
// -0.0 compares equal to 0.0, so signbit is what shows that its sign was kept.
TEST(ReaderFloats, NanKeepsItsSign) {
  const common::NodeMeta meta = meta_of("{ x = -nan, y = nan, width = +nan }");
  EXPECT_TRUE(std::isnan(meta.x) && std::signbit(meta.x));
  EXPECT_TRUE(std::isnan(meta.y) && !std::signbit(meta.y));
  ASSERT_TRUE(meta.width);
  EXPECT_TRUE(std::isnan(*meta.width) && !std::signbit(*meta.width));
  const common::NodeMeta signs = meta_of("[-inf, -0.0]");
  EXPECT_EQ(signs.x, -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(signs.y == 0.0 && std::signbit(signs.y));
}

}  // namespace

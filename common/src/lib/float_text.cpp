/*
 * Turns doubles into text without an exponent. `shortest_plain` takes the shortest digits that
 * read back from `to_chars` in scientific form, then moves the decimal point by the exponent.
 * `plain_float` and `toml_float` add their own spellings of NaN and infinity, and the TOML form
 * keeps a point on whole numbers.
 */
#include "float_text.hpp"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace common {

namespace {

// The shortest digits that read back, spelled out without an exponent: fixed notation would
// give every exact binary digit of a large whole value (1e23 as 99999999999999991611392).
std::string shortest_plain(double value) {
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (ec != std::errc{}) return "0";
  const std::string_view form(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = form.find('e');
  const bool negative = form[0] == '-';
  std::string digits;
  for (char c : form.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  // The first digit stands for 10^exponent.
  std::string_view exponent_text = form.substr(e + 1);
  // `from_chars` accepts a leading minus but not a plus, so "+02" must be trimmed to "02".
  if (exponent_text[0] == '+') exponent_text.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);

  std::string out = negative ? "-" : "";
  // 1.5e-03 gives digits "15" and exponent -3, so two zeros follow "0." and the result is
  // "0.0015".
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  // 3e+02 gives digits "3" and whole 3, so it is padded to "300"; 1e+23 gets 23 zeros.
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
    return out;
  }
  // 1.25e+01 gives digits "125" and whole 2, so the point goes after "12": "12.5".
  out.append(digits, 0, whole);
  out += '.';
  out.append(digits, whole);
  return out;
}

}  // namespace

std::string plain_float(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return shortest_plain(value);
}

std::string toml_float(double value) {
  // Only this form keeps the sign of a NaN, which TOML can spell.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string text = shortest_plain(value);
  // Only whole values lack a point: "160" becomes "160.0", and "-0" becomes "-0.0".
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace common

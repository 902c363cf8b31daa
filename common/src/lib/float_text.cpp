#include "float_text.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace common {

namespace {

// Fixed notation without a precision gives the shortest digits that round-trip.
std::string shortest_fixed(double value) {
  char buffer[400];  // DBL_MAX in fixed notation has 309 digits
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc{}) return "0";
  return std::string(buffer, end);
}

}  // namespace

std::string plain_float(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return shortest_fixed(value);
}

std::string toml_float(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string text = shortest_fixed(value);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace common

/*
 * Texts for error messages: a test for date and time values, a quoted form of text with controls
 * escaped, and describe_toml_value naming a value's type with its value for the "invalid type"
 * reports.
 */
#include "toml_value_text.hpp"

#include <cstdio>

#include "float_text.hpp"

namespace common {

namespace {

void append_code_escape(std::string& out, unsigned code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\u{%x}", code);
  out += buffer;
}

}  // namespace

bool is_toml_date_time(const toml::node& value) {
  return value.is_date() || value.is_time() || value.is_date_time();
}

std::string quoted_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    switch (byte) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\0':
        out += "\\0";
        continue;
      default:
        break;
    }
    if (byte < 0x20 || byte == 0x7F) {
      append_code_escape(out, byte);
    } else if (byte == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080..U+009F, the second block of control characters.
      append_code_escape(out, static_cast<unsigned char>(text[i + 1]));
      ++i;
    } else {
      out += static_cast<char>(byte);
    }
  }
  out += '"';
  return out;
}

std::string describe_toml_value(const toml::node& value) {
  if (const auto* text = value.as_string()) return "string " + quoted_text(text->get());
  if (const auto* integer = value.as_integer()) {
    return "integer `" + std::to_string(integer->get()) + "`";
  }
  if (const auto* number = value.as_floating_point()) {
    return "floating point `" + toml_float(number->get()) + "`";
  }
  if (const auto* flag = value.as_boolean()) {
    return flag->get() ? "boolean `true`" : "boolean `false`";
  }
  // Anything that is not a scalar or an array, tables and date-time values included, is described
  // as a map.
  if (value.is_array()) return "sequence";
  return "map";
}

}  // namespace common

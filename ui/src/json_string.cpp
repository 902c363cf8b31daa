/*
 * Writes JSON string contents byte by byte. Runs of printable ASCII other than quote and backslash
 * are appended in one piece, other ASCII bytes are escaped, and each byte from 0x80 up starts a
 * UTF-8 check. A valid sequence is copied unchanged, except U+2028 and U+2029, which are escaped.
 * An invalid one becomes a single U+FFFD, and the scan resumes after the bytes counted as invalid.
 */
#include "json_string.hpp"

namespace ui::detail {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr char kHex[] = "0123456789abcdef";

bool plain(unsigned char c) {
  return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

void append_escape(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
  }
}

// The length of the valid UTF-8 sequence at the start of `rest`, or of its maximal invalid
// part as a negative count (at least one byte).
int sequence_length(std::string_view rest) {
  // Leads 0x80–0xC1 and 0xF5–0xFF never start a valid sequence and cost one replacement each.
  const auto lead = static_cast<unsigned char>(rest[0]);
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= rest.size()) return -i;
    const auto c = static_cast<unsigned char>(rest[i]);
    // For example, E0 80 fails the narrowed second-byte range (80 < A0) and returns -1, so E0 and
    // then 80 each become U+FFFD. A truncated E2 82 at the end returns -2, giving one U+FFFD for
    // both bytes.
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return -i;
  }
  return length;
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  append_json_chars(out, text);
  out += '"';
}

void append_json_chars(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t run = i;
    while (run < text.size() && plain(static_cast<unsigned char>(text[run]))) ++run;
    out.append(text.data() + i, run - i);
    i = run;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      append_escape(out, c);
      ++i;
      continue;
    }
    const int length = sequence_length(text.substr(i));
    if (length < 0) {
      out += kReplacement;
      i += static_cast<std::size_t>(-length);
    } else if (length == 3 && c == 0xE2 && text[i + 1] == '\x80' &&
               (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
      out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      i += 3;
    } else {
      out.append(text.data() + i, static_cast<std::size_t>(length));
      i += static_cast<std::size_t>(length);
    }
  }
}

}  // namespace ui::detail

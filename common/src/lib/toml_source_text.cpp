/*
 * Maps a toml++ position to the document's bytes. The first call indexes where each line starts,
 * and later calls walk one line by characters.
 */
#include "toml_source_text.hpp"

#include "tomlpp_version.hpp"

namespace common {

std::string_view SourceText::from(const toml::source_position& position) {
  if (line_starts_.empty()) {
    // Positions count from after a byte-order mark.
    line_starts_.push_back(text_.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0);
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == '\n') line_starts_.push_back(i + 1);
    }
  }
  if (position.line == 0 || position.line > line_starts_.size() || position.column == 0) return {};
  std::size_t at = line_starts_[position.line - 1];
  // Each column step skips one byte plus its UTF-8 continuation bytes: in "é=1", column 2 lands on
  // '=' and column 3 on '1'.
  for (toml::source_index column = 1; column < position.column && at < text_.size(); ++column) {
    ++at;
    while (at < text_.size() && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) ++at;
  }
  const std::size_t end = text_.find('\n', at);
  return text_.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

}  // namespace common

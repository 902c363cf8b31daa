/*
 * Makes card titles: Enter and Exit keep their bare name, while a Say card with id 5 becomes "Say
 * #5".
 */
#include "node_title.hpp"

namespace editor {

std::string node_title(NodeKind kind, std::int64_t original_id) {
  std::string title(node_kind_name(kind));
  if (!is_content_kind(kind)) return title;
  if (original_id >= 0) return title + " #" + std::to_string(original_id);
  return title + " (new)";
}

}  // namespace editor

#pragma once

#include <cstdint>
#include <string>

#include "node_kind.hpp"

namespace editor {

// "Enter", "Exit", or the kind's name with " #<id>" (id 0 or more) or " (new)" (negative id).
std::string node_title(NodeKind kind, std::int64_t original_id);

}  // namespace editor

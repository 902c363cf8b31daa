#pragma once

#include "element.hpp"

namespace editor {

// The icon, then the stylesheets main, tailwind, node and canvas, as shipped beside the program.
ui::Element app_head_links();

}  // namespace editor

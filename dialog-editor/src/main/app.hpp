#pragma once

#include "element.hpp"

namespace editor {

// The root component: the document head's links, the error banner while a save has failed, and
// the canvas. Its first render starts the command task.
ui::Element App();

}  // namespace editor

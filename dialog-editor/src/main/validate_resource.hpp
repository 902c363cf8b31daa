#pragma once

#include "dialog_resource.hpp"
#include "result.hpp"

namespace editor {

// Succeeds when validation finds no errors (warnings are dropped then). Otherwise fails with one
// line per finding, errors first: "Error: node {} [{}] {}" and "Warning: node {} {}".
common::Result<void> validate_resource(const common::DialogResource& resource);

}  // namespace editor

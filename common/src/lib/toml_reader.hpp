#pragma once

#include <string>

#include "dialog_resource.hpp"
#include "result.hpp"

namespace common {

// Reads a dialog resource from TOML text. On failure the error's message is the full report:
// "TOML parse error at line L, column C", the source line with carets, then the message.
// Never throws.
Result<DialogResource> dialog_resource_from_toml(const std::string& text);

}  // namespace common

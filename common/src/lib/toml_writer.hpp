#pragma once

#include <string>

#include "dialog_resource.hpp"

namespace common {

// Writes a dialog resource in the one fixed layout of resource files. Cannot fail.
std::string dialog_resource_to_toml(const DialogResource& resource);

}  // namespace common

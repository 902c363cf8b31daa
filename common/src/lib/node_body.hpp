#pragma once
// Node bodies and choice requirements carry no tag: the variants are tried in their declared
// order against the keys that are there, and the first that fits wins. A failed attempt leaves
// nothing behind; why it failed is never reported.

#include <toml++/toml.h>

#include <optional>

#include "dialog_resource.hpp"

namespace common {

// `node` is the node's whole table: `id` and `meta` are keys of no variant, so leaving them in
// changes nothing. Keys that the chosen variant does not know are ignored.
std::optional<DialogNodeData> recognise_node_body(const toml::table& node);

std::optional<DialogRequirement> recognise_requirement(const toml::node& value);

}  // namespace common

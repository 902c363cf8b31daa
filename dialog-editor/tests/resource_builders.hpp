/*
 * Shorthands that fill the common dialog types with test defaults. A Say node gets the single line
 * "line <id>", links, requirements and metadata are absent unless passed, and resource_of leaves
 * the resource id at kNoResourceId.
 */
#pragma once
// Short forms for building resources in tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialog_resource.hpp"

namespace editor::testing_support {

inline common::DialogNode say_node(std::int64_t id, std::optional<std::int64_t> next = {},
                                   std::optional<common::NodeMeta> meta = {}) {
  return {id, common::Say{{"line " + std::to_string(id)}, next}, meta};
}

inline common::DialogChoice choice(std::string text, std::optional<std::int64_t> next = {},
                                   std::optional<common::DialogRequirement> requirement = {}) {
  return {std::move(text), next, std::move(requirement)};
}

inline common::DialogNode choose_node(std::int64_t id, std::vector<common::DialogChoice> choices,
                                      std::optional<common::NodeMeta> meta = {}) {
  return {id, common::Choose{std::move(choices)}, meta};
}

inline common::DialogResource resource_of(std::int64_t entry,
                                          std::vector<common::DialogNode> nodes) {
  // Fields in order are the resource id, the entry node id and the nodes. Callers that need a real
  // id overwrite it afterwards, as sample does.
  return {common::kNoResourceId, entry, std::move(nodes)};
}

}  // namespace editor::testing_support

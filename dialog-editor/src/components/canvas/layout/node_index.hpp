#pragma once
// Lookup of a resource node by id, built once so that a whole graph build stays linear. Answers
// as a front-to-back scan would: the first node in list order that carries the id.

#include <cstdint>
#include <unordered_map>

#include "dialog_resource.hpp"

namespace editor {

class NodeIndex {
 public:
  explicit NodeIndex(const common::DialogResource& resource);

  // The first node with `id`, or nullptr.
  const common::DialogNode* find(std::int64_t id) const;

 private:
  std::unordered_map<std::int64_t, const common::DialogNode*> first_;
};

}  // namespace editor

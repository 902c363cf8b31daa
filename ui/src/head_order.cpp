// Elements placed into the document head, kept in the order of the tree.

#include <algorithm>

#include "reconciler.hpp"

namespace ui::detail {
namespace {

// Appends the ids of head-placed tags in depth-first pre-order: parents before their children,
// siblings left to right.
void collect_head(const Node* node, std::vector<std::int64_t>& out) {
  if (node == nullptr) return;
  if (node->kind == Kind::tag && node->in_head) out.push_back(node->id);
  for (const auto& child : node->children) collect_head(child.get(), out);
}

}  // namespace

// True if this node or any descendant is a tag placed in the head; any_of stops at the first one
// found.
bool contains_head(const Node* node) {
  if (node == nullptr) return false;
  if (node->kind == Kind::tag && node->in_head) return true;
  return std::any_of(node->children.begin(), node->children.end(),
                     [](const auto& c) { return contains_head(c.get()); });
}

void Reconciler::fix_head_order() {
  // Recomputes only after head_changed_ was set, and emits nothing when the tree order equals the
  // order last sent.
  if (!head_changed_) return;
  head_changed_ = false;
  std::vector<std::int64_t> wanted;
  collect_head(&root_, wanted);
  if (wanted == head_order_) return;
  // Each id is appended to the head with no before-node, so the head ends in tree order. For
  // example, wanted [7,3] inserts 7 and then 3, leaving 3 last.
  for (std::int64_t id : wanted) ops_.ins(kHeadId, id, std::nullopt);
  head_order_ = std::move(wanted);
}

}  // namespace ui::detail

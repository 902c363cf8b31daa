// Where a tree node's DOM nodes are: the tree has fragments and components, the DOM has not.

#include "dom_position.hpp"

#include <algorithm>

namespace ui::detail {

std::optional<std::int64_t> first_dom(const Node* node) {
  if (node == nullptr) return std::nullopt;
  switch (node->kind) {
    case Kind::text:
      return node->id;
    case Kind::tag:
      // A head tag sits in the document head, not in its tree parent's DOM node, so it gives no
      // position here.
      if (node->in_head) return std::nullopt;
      return node->id;
    case Kind::component:
    case Kind::fragment:
    case Kind::list:
      // A component, fragment or list has no DOM node of its own, so its first child that has one
      // stands for it.
      for (const auto& child : node->children) {
        if (auto id = first_dom(child.get())) return id;
      }
      return std::nullopt;
  }
  return std::nullopt;
}

// The DOM nodes that stand for `node` directly in its DOM parent, in order.
void collect_tops(const Node* node, std::vector<std::int64_t>& out) {
  if (node == nullptr) return;
  if (node->kind == Kind::text || (node->kind == Kind::tag && !node->in_head)) {
    out.push_back(node->id);
    return;
  }
  // A head tag adds nothing, and a tag's children belong inside it, not beside it.
  if (node->kind == Kind::tag) return;
  for (const auto& child : node->children) collect_tops(child.get(), out);
}

std::optional<std::int64_t> next_dom_after(const Node* node) {
  // This needs a non-null node. It climbs through component, fragment and list parents, checking
  // later siblings at each level, and stops at a tag parent, whose parent is another DOM parent.
  for (const Node* current = node; current->parent != nullptr; current = current->parent) {
    const Node* parent = current->parent;
    const auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& c) { return c.get() == current; });
    if (it != siblings.end()) {
      for (++it; it != siblings.end(); ++it) {
        if (auto id = first_dom(it->get())) return id;
      }
    }
    if (parent->kind == Kind::tag) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::int64_t> Anchor::get() {
  // The following node is looked up once, on the first call, and the answer is reused by every
  // later call.
  if (after_ != nullptr) {
    before_ = next_dom_after(after_);
    after_ = nullptr;
  }
  return before_;
}

}  // namespace ui::detail

#pragma once
// Where a tree node's DOM nodes are: the tree has fragments, lists and components, the DOM
// has only tags and texts.

#include <cstdint>
#include <optional>
#include <vector>

#include "node.hpp"

namespace ui::detail {

// The first DOM node that stands for `node` in its DOM parent, if any.
std::optional<std::int64_t> first_dom(const Node* node);

// The DOM nodes that stand for `node` directly in its DOM parent, in order.
void collect_tops(const Node* node, std::vector<std::int64_t>& out);

// The first DOM node after `node` in its DOM parent, if any.
std::optional<std::int64_t> next_dom_after(const Node* node);

// Where new DOM nodes go: before a known node, at the end of the parent, or before whatever
// DOM node follows a given tree node (found on first use).
class Anchor {
 public:
  static Anchor at(std::optional<std::int64_t> before) {
    Anchor a;
    a.before_ = before;
    return a;
  }
  static Anchor after(const Node* node) {
    Anchor a;
    a.after_ = node;
    return a;
  }
  std::optional<std::int64_t> get();

 private:
  const Node* after_ = nullptr;
  std::optional<std::int64_t> before_;
};

}  // namespace ui::detail

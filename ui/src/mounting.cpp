// Giving new nodes their ids and instances, writing the ops that build them, and letting
// removed ones go.

#include <algorithm>

#include "reconciler.hpp"

namespace ui::detail {

void Reconciler::mount_node(Node& node, Node* parent, std::int64_t dom_parent) {
  if (node.parent != nullptr) {  // a kept list item coming back: known, not yet built
    rehome(node, parent, dom_parent);
    return;
  }
  node.parent = parent;
  node.dom_parent = dom_parent;
  switch (node.kind) {
    case Kind::text:
      node.id = next_id_++;
      by_id_[node.id] = &node;
      return;
    case Kind::tag:
      sync_listeners(node);
      node.id = next_id_++;
      by_id_[node.id] = &node;
      if (node.in_head) node.dom_parent = kHeadId;
      for (auto& child : node.children) {
        if (child) mount_node(*child, &node, node.id);
      }
      return;
    case Kind::fragment:
      for (auto& child : node.children) {
        if (child) mount_node(*child, &node, dom_parent);
      }
      return;
    case Kind::list:
      mount_list(node);
      return;
    case Kind::component: {
      auto instance = std::make_shared<Instance>();
      instance->fiber = &node;
      instance->owner = this;
      for (const Node* p = parent; p != nullptr; p = p->parent) {
        if (p->kind == Kind::component) {
          instance->depth = p->instance->depth + 1;
          break;
        }
      }
      node.instance = std::move(instance);
      node.children.clear();
      node.children.push_back(render_instance(node).release());
      if (node.children[0]) mount_node(*node.children[0], &node, dom_parent);
      return;
    }
  }
}

void Reconciler::write_build(const Node& node) {
  switch (node.kind) {
    case Kind::text:
      ops_.txt(node.id, node.name);
      return;
    case Kind::tag: {
      ops_.el(node.id, node.name, node.ns);
      for (const Attr& a : node.attrs) ops_.attr(node.id, a.name, a.value);
      if (node.has_value) ops_.prop(node.id, "value", node.value);
      if (node.observed) ops_.observe(node.id);
      std::vector<std::int64_t> tops;
      for (const auto& child : node.children) {
        if (!child) continue;
        write_build(*child);
        collect_tops(child.get(), tops);
      }
      for (std::int64_t top : tops) ops_.ins(node.id, top, std::nullopt);
      if (node.in_head) {
        ops_.ins(kHeadId, node.id, std::nullopt);
        head_order_.push_back(node.id);
        head_changed_ = true;
      }
      return;
    }
    case Kind::fragment:
    case Kind::component:
    case Kind::list:
      for (const auto& child : node.children) {
        if (child) write_build(*child);
      }
      return;
  }
}

void Reconciler::insert_dom(const Node& node, std::int64_t dom_parent,
                            std::optional<std::int64_t> before) {
  std::vector<std::int64_t> tops;
  collect_tops(&node, tops);
  for (std::int64_t top : tops) ops_.ins(dom_parent, top, before);
}

void Reconciler::remove(Node& node) {
  std::vector<std::int64_t> tops;
  collect_tops(&node, tops);
  release(node);
  for (std::int64_t top : tops) ops_.rm(top);
}

void Reconciler::release(Node& node) {
  if (node.kind == Kind::tag) {
    if (node.observed) ops_.unobserve(node.id);
    if (node.in_head) {
      ops_.rm(node.id);
      std::erase(head_order_, node.id);
    }
  }
  if (node.kind == Kind::tag || node.kind == Kind::text) by_id_.erase(node.id);
  if (node.kind == Kind::list && node.list->mounted == &node) {
    node.list->mounted = nullptr;
    if (!node.list->placed) {
      // Its successor is not placed yet and may keep some of these children: the page
      // forgets them with this node, C++ keeps them until the successor is placed.
      node.list->parked = std::move(node.children);
      parked_.push_back(node.list);
      return;
    }
  }
  for (auto& child : node.children) {
    if (child) release(*child);
  }
  if (node.kind == Kind::component) {
    node.instance->fiber = nullptr;
    node.instance->owner = nullptr;
    node.instance->dirty = false;
    node.instance->hooks.clear();
  }
}

}  // namespace ui::detail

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

// The body's nodes of a build go in one tree op; an element of the head inside it gets a tree
// op of its own after it, and observers start once everything is built.
struct Reconciler::Build {
  std::int64_t parent;
  std::optional<std::int64_t> before;
  bool begun = false;
  std::vector<const Node*> heads;
  std::vector<std::int64_t> observed;
};

void Reconciler::write_build(const Node& node, std::int64_t dom_parent,
                             std::optional<std::int64_t> before) {
  Build build{dom_parent, before, false, {}, {}};
  write_nodes(node, build);
  if (build.begun) ops_.end_tree();
  for (std::size_t i = 0; i < build.heads.size(); ++i) {  // a head element may hold more
    const Node& head = *build.heads[i];
    ops_.begin_tree(kHeadId, std::nullopt);
    write_element(head, build);
    ops_.end_tree();
    head_order_.push_back(head.id);
    head_changed_ = true;
  }
  for (std::int64_t id : build.observed) ops_.observe(id);
}

void Reconciler::write_nodes(const Node& node, Build& build) {
  const bool dom = node.kind == Kind::text || (node.kind == Kind::tag && !node.in_head);
  if (dom && !build.begun) {
    ops_.begin_tree(build.parent, build.before);
    build.begun = true;
  }
  switch (node.kind) {
    case Kind::text:
      ops_.text(node.id, node.name);
      return;
    case Kind::tag:
      if (node.in_head) {
        build.heads.push_back(&node);
      } else {
        write_element(node, build);
      }
      return;
    case Kind::fragment:
    case Kind::component:
    case Kind::list:
      for (const auto& child : node.children) {
        if (child) write_nodes(*child, build);
      }
      return;
  }
}

void Reconciler::write_element(const Node& node, Build& build) {
  ops_.open_element(node.id, node.name, node.ns, node.attrs,
                    node.has_value ? &node.value : nullptr);
  if (node.observed) build.observed.push_back(node.id);
  for (const auto& child : node.children) {
    if (child) write_nodes(*child, build);
  }
  ops_.close_element();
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

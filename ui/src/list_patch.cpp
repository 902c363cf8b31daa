// Placing the children of a keyed list: the builder already matched them to last render's,
// so the reconciler only patches the changed ones, moves, mounts and removes.

#include <utility>

#include "child_matching.hpp"
#include "keyed_list.hpp"
#include "reconciler.hpp"

namespace ui::detail {

bool ListBase::begin_build() {
  RenderContext* context = current_render();
  if (context == nullptr || context->instance != owner_) {
    fatal("a keyed list was built outside the render of the component that keeps it");
  }
  if (built_epoch_ == owner_->epoch) fatal("a keyed list was built twice in one render");
  built_epoch_ = owner_->epoch;
  const bool reuse = placed && mounted != nullptr;
  placed = false;
  return reuse;
}

namespace {

// A build of named places as a whole build would have given it: a child per place, null where
// the item continues its place unchanged.
Children expand(ListBase& list, Children changed) {
  Children items(list.size);
  list.sources.resize(list.size);
  for (std::size_t i = 0; i < list.size; ++i) list.sources[i] = i;
  for (std::size_t k = 0; k < changed.size(); ++k)
    items[list.changed_at[k]] = std::move(changed[k]);
  list.sparse = false;
  list.changed_at.clear();
  return items;
}

}  // namespace

Element list_element(std::shared_ptr<ListBase> list, std::vector<std::unique_ptr<Node>> children) {
  auto node = std::make_unique<Node>(Kind::list);
  node->list = std::move(list);
  node->children = std::move(children);
  return Element(std::move(node));
}

void Reconciler::patch_list(Node& old, std::unique_ptr<Node> next, Anchor& after) {
  ListBase& list = *next->list;
  Children items = std::move(next->children);
  if (list.sparse && list.mounted == &old && patch_places(old, list, items)) {
    list.placed = true;
    return;
  }
  if (list.sparse) items = expand(list, std::move(items));
  if (list.mounted != &old) {
    // These children are not the ones the builder compared with: build them all afresh.
    for (auto& child : old.children) {
      if (child) remove(*child);
    }
    old.children.clear();
    std::vector<std::size_t> source(items.size(), kNewChild);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i] && list.sources[i] != kNewChild) items[i] = take_kept(list, list.sources[i]);
    }
    place_children(old, std::move(items), source, old.dom_parent, after);
  } else {
    std::vector<std::size_t>& source = list.sources;
    bool in_place = list.in_order;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // A changed item that became another kind of node replaces the old one.
      if (items[i] && source[i] != kNewChild &&
          !compatible(old.children[source[i]].get(), items[i].get())) {
        source[i] = kNewChild;
      }
      if (source[i] == kNewChild) in_place = false;
    }
    if (in_place) {
      // Only the changed items are visited: a kept one costs nothing here.
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        Anchor following = Anchor::after(old.children[i].get());
        patch(*old.children[i], std::move(items[i]), following);
      }
    } else {
      place_children(old, std::move(items), source, old.dom_parent, after);
    }
  }
  list.mounted = &old;
  list.placed = true;
}

// Patches the changed items of a build of named places where they are; false, with nothing
// done, when one of them became another kind of node.
bool Reconciler::patch_places(Node& old, ListBase& list, Children& items) {
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (!compatible(old.children[list.changed_at[k]].get(), items[k].get())) return false;
  }
  for (std::size_t k = 0; k < items.size(); ++k) {
    Node& child = *old.children[list.changed_at[k]];
    Anchor following = Anchor::after(&child);
    patch(child, std::move(items[k]), following);
  }
  list.sparse = false;
  list.changed_at.clear();
  return true;
}

void Reconciler::mount_list(Node& node) {
  ListBase& list = *node.list;
  if (list.sparse) node.children = expand(list, std::move(node.children));
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    auto& child = node.children[i];
    if (!child && list.sources[i] != kNewChild) child = take_kept(list, list.sources[i]);
    if (child) mount_node(*child, &node, node.dom_parent);
  }
  list.mounted = &node;
  list.placed = true;
}

// A kept item whose list node was replaced: the page forgets it where it was, and it is built
// again (under its known ids) where the new list node goes.
std::unique_ptr<Node> Reconciler::take_kept(ListBase& list, std::size_t index) {
  if (index < list.parked.size() && list.parked[index]) return std::move(list.parked[index]);
  if (list.mounted != nullptr && index < list.mounted->children.size() &&
      list.mounted->children[index]) {
    std::unique_ptr<Node> node = std::move(list.mounted->children[index]);
    std::vector<std::int64_t> tops;
    collect_tops(node.get(), tops);
    for (std::int64_t top : tops) ops_.rm(top);
    return node;
  }
  fatal("a kept list item was lost: the list moved within one render");
}

void Reconciler::rehome(Node& node, Node* parent, std::int64_t dom_parent) {
  node.parent = parent;
  if (node.kind == Kind::tag || node.kind == Kind::text) {
    if (!node.in_head) node.dom_parent = dom_parent;
    return;
  }
  node.dom_parent = dom_parent;
  for (auto& child : node.children) {
    if (child) rehome(*child, &node, dom_parent);
  }
}

void Reconciler::release_parked() {
  for (auto& list : parked_) {
    for (auto& child : list->parked) {
      if (child) release_forgotten(*child);
    }
    list->parked.clear();
  }
  parked_.clear();
}

// As `release`, for a subtree the page has forgotten already: no ops.
void Reconciler::release_forgotten(Node& node) {
  OpWriter discard;
  std::swap(ops_, discard);
  release(node);
  std::swap(ops_, discard);
}

}  // namespace ui::detail

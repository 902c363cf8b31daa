/*
 * Keeps the mounted tree under a fixed root `div` and writes into `ops_` the ops that bring the
 * page in line with it. `mount` and `render_dirty` each start a new flush, diff the affected
 * children, then let go of parked list items and fix the head order. Dirty instances wait in
 * `dirty_` until `render_dirty` renders them again. `diff_children` either patches children index
 * by index or matches them to old ones and places them, and `patch` folds one new node into a
 * mounted one according to its kind.
 */
#include "reconciler.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "child_matching.hpp"
#include "component.hpp"
#include "keyed_list.hpp"

namespace ui::detail {
namespace {

// A component that dirties itself on every render would otherwise never let a flush end.
constexpr std::uint32_t kMaxRendersPerFlush = 100;

}  // namespace

// An instance that `release` has cut off has a null owner, so dirtying it does nothing.
void mark_dirty(Instance& instance) {
  if (instance.owner != nullptr) instance.owner->mark_dirty(instance);
}

Reconciler::Reconciler() : root_(Kind::tag) {
  root_.name = "div";
  root_.id = kRootId;
}

Reconciler::~Reconciler() {
  for (auto& child : root_.children) {
    if (child) release(*child);
  }
}

void Reconciler::mount(Element root) {
  std::vector<std::unique_ptr<Node>> next;
  // The root element becomes the one new child of `root_`, so a second mount patches or replaces
  // what the first one built.
  next.push_back(std::move(root).release());
  Anchor end = Anchor::at(std::nullopt);
  ++flush_;
  diff_children(root_, std::move(next), kRootId, end);
  release_parked();
  fix_head_order();
}

void Reconciler::mark_dirty(Instance& instance) {
  // The `dirty` flag keeps an instance from being queued twice; an unmounted one is never queued.
  if (instance.fiber == nullptr || instance.dirty) return;
  instance.dirty = true;
  // Holding a shared pointer keeps a queued instance alive even if its node is released before the
  // queue reaches it.
  dirty_.push({instance.depth, dirty_order_++, instance.shared_from_this()});
  if (on_dirty_) on_dirty_();
}

void Reconciler::render_dirty() {
  ++flush_;
  while (!dirty_.empty()) {
    std::shared_ptr<Instance> instance = dirty_.top().instance;
    dirty_.pop();
    // Stale entries are skipped: an instance already re-rendered through its parent has `dirty`
    // cleared, and a released one has no fiber.
    if (!instance->dirty || instance->fiber == nullptr) continue;
    Anchor after = Anchor::after(instance->fiber);
    render_component(*instance->fiber, after);
  }
  release_parked();
  fix_head_order();
}

Element Reconciler::render_instance(Node& component) {
  Instance& instance = *component.instance;
  instance.dirty = false;  // a write during the render makes it dirty again
  RenderScope scope(instance);
  return component.props->render();
}

void Reconciler::render_component(Node& component, Anchor& after) {
  Instance& instance = *component.instance;
  // The per-flush count restarts the first time an instance renders in a new flush.
  if (instance.flush != flush_) {
    instance.flush = flush_;
    instance.renders_in_flush = 0;
  }
  // The 101st render of one instance in a flush is refused, and `dirty` is cleared so the instance
  // stops there.
  if (++instance.renders_in_flush > kMaxRendersPerFlush) {
    std::fprintf(stderr, "ui: a component keeps dirtying itself while rendering; stopped\n");
    instance.dirty = false;
    return;
  }
  std::vector<std::unique_ptr<Node>> next;
  next.push_back(render_instance(component).release());
  diff_children(component, std::move(next), component.dom_parent, after);
}

void Reconciler::diff_children(Node& parent, std::vector<std::unique_ptr<Node>> next,
                               std::int64_t dom_parent, Anchor& end) {
  auto& old = parent.children;
  if (all_in_place(old, next)) {
    patch_in_place(old, std::move(next), end);
    return;
  }
  // For each new child, `source` gives the index of the old child it continues, or `kNewChild`.
  std::vector<std::size_t> source = match_children(old, next);
  place_children(parent, std::move(next), source, dom_parent, end);
}

void Reconciler::patch_in_place(std::vector<std::unique_ptr<Node>>& old,
                                std::vector<std::unique_ptr<Node>> next, Anchor& end) {
  Anchor following;
  Anchor* anchor = &end;
  // Going backwards lets each child insert before the first DOM node of the sibling after it, or
  // before `end` when there is none. Holes in the old list are skipped and take no part in
  // anchoring.
  for (std::size_t i = next.size(); i-- > 0;) {
    if (!old[i]) continue;
    if (next[i]) patch(*old[i], std::move(next[i]), *anchor);
    if (auto first = first_dom(old[i].get())) {
      following = Anchor::at(*first);
      anchor = &following;
    }
  }
}

void Reconciler::place_children(Node& parent, std::vector<std::unique_ptr<Node>> next,
                                const std::vector<std::size_t>& source, std::int64_t dom_parent,
                                Anchor& end) {
  auto& old = parent.children;
  std::vector<bool> used(old.size(), false);
  for (std::size_t j : source) {
    if (j != kNewChild) used[j] = true;
  }
  // Unmatched old children are removed before anything is placed, so none of them can act as an
  // anchor.
  for (std::size_t j = 0; j < old.size(); ++j) {
    if (!used[j] && old[j]) remove(*old[j]);
  }
  // Moves are worked out while every old child is still in `old`, before the loop moves them out.
  const std::vector<bool> moves = moved_children(old, source);

  std::vector<std::unique_ptr<Node>> result(next.size());
  Anchor following;
  Anchor* anchor = &end;
  for (std::size_t i = next.size(); i-- > 0;) {
    std::unique_ptr<Node> node;
    if (source[i] != kNewChild) {
      node = std::move(old[source[i]]);
      if (node) {
        // A null next child continues the old one as it is.
        if (next[i]) patch(*node, std::move(next[i]), *anchor);
        if (moves[i]) {
          insert_dom(*node, dom_parent, anchor->get());
          // A moved subtree holding head elements sets the flag for the head order fix that ends
          // the flush.
          if (!head_order_.empty() && contains_head(node.get())) head_changed_ = true;
        }
      }
    } else if (next[i]) {
      node = std::move(next[i]);
      mount_node(*node, &parent, dom_parent);
      write_build(*node, dom_parent, anchor->get());
    }
    if (auto first = first_dom(node.get())) {
      following = Anchor::at(*first);
      anchor = &following;
    }
    result[i] = std::move(node);
  }
  parent.children = std::move(result);
}

void Reconciler::patch(Node& old, std::unique_ptr<Node> next, Anchor& after) {
  switch (old.kind) {
    case Kind::text:
      if (old.name != next->name) {
        old.name = std::move(next->name);
        ops_.settxt(old.id, old.name);
      }
      return;
    case Kind::tag: {
      patch_tag(old, *next);
      // A tag's children are diffed inside its own element, so they are appended at its end and
      // not placed relative to the outer anchor.
      Anchor end = Anchor::at(std::nullopt);
      diff_children(old, std::move(next->children), old.id, end);
      return;
    }
    case Kind::fragment:
      // A fragment has no element of its own: its children go into the enclosing DOM parent,
      // before the outer anchor.
      diff_children(old, std::move(next->children), old.dom_parent, after);
      return;
    case Kind::list:
      patch_list(old, std::move(next), after);
      return;
    case Kind::component: {
      // Re-point first, whatever the comparison says.
      old.props->repoint_callbacks(*next->props);
      const bool equal = old.props->equals(*next->props);
      if (!equal) old.props = std::move(next->props);
      // Equal props skip the render unless the instance was dirtied, and the mounted subtree is
      // then left unchanged.
      if (!equal || old.instance->dirty) render_component(old, after);
      return;
    }
  }
}

void Reconciler::write_reset() {
  // Rebuilds the whole page from scratch: listen ops are sent again for every event type in use,
  // then each root child is built again.
  ops_.reset();
  for (std::size_t bit = 0; bit < kEventTypeCount; ++bit) {
    if (listening_[bit]) ops_.listen(event_type_name(static_cast<EventType>(bit)));
  }
  // Cleared because `write_build` fills `head_order_` again in build order, which is why
  // `head_changed_` can be cleared at the end.
  head_order_.clear();
  for (const auto& child : root_.children) {
    if (child) write_build(*child, kRootId, std::nullopt);
  }
  head_changed_ = false;
}

const Node* Reconciler::find(std::int64_t id) const {
  // Only mounted text and tag nodes are in `by_id_`, so any other id gives null.
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

}  // namespace ui::detail

#include "reconciler.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "component.hpp"

namespace ui::detail {
namespace {

// A component that dirties itself on every render would otherwise never let a flush end.
constexpr std::uint32_t kMaxRendersPerFlush = 100;

bool same_identity(const Node* old, std::size_t old_index, const Node* next,
                   std::size_t next_index) {
  const bool old_keyed = old != nullptr && old->keyed;
  const bool next_keyed = next != nullptr && next->keyed;
  if (old_keyed != next_keyed) return false;
  if (old_keyed) return old->key == next->key;
  return old_index == next_index;
}

// Whether `next` can be folded into `old` (both holes, or the same kind of node).
bool compatible(const Node* old, const Node* next) {
  if (old == nullptr || next == nullptr) return old == next;
  if (old->kind != next->kind) return false;
  switch (old->kind) {
    case Kind::tag:
      return old->name == next->name && old->ns == next->ns && old->in_head == next->in_head;
    case Kind::component:
      return old->render_id == next->render_id;
    case Kind::text:
    case Kind::fragment:
      return true;
  }
  return false;
}

std::optional<std::int64_t> first_dom(const Node* node) {
  if (node == nullptr) return std::nullopt;
  switch (node->kind) {
    case Kind::text:
      return node->id;
    case Kind::tag:
      if (node->in_head) return std::nullopt;
      return node->id;
    case Kind::component:
    case Kind::fragment:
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
  if (node->kind == Kind::tag) return;
  for (const auto& child : node->children) collect_tops(child.get(), out);
}

void collect_head(const Node* node, std::vector<std::int64_t>& out) {
  if (node == nullptr) return;
  if (node->kind == Kind::tag && node->in_head) out.push_back(node->id);
  for (const auto& child : node->children) collect_head(child.get(), out);
}

bool contains_head(const Node* node) {
  if (node == nullptr) return false;
  if (node->kind == Kind::tag && node->in_head) return true;
  return std::any_of(node->children.begin(), node->children.end(),
                     [](const auto& c) { return contains_head(c.get()); });
}

std::optional<std::int64_t> next_dom_after(const Node* node) {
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

// Indexes (into `values`) of one longest strictly increasing subsequence.
std::vector<std::size_t> longest_increasing(const std::vector<std::size_t>& values) {
  std::vector<std::size_t> tails;  // index of the smallest tail of each length
  std::vector<std::size_t> previous(values.size(), SIZE_MAX);
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                               [&](std::size_t t, std::size_t v) { return values[t] < v; });
    if (it != tails.begin()) previous[i] = *(it - 1);
    if (it == tails.end()) {
      tails.push_back(i);
    } else {
      *it = i;
    }
  }
  std::vector<std::size_t> result(tails.size());
  std::size_t at = tails.empty() ? SIZE_MAX : tails.back();
  for (std::size_t k = tails.size(); k-- > 0;) {
    result[k] = at;
    at = previous[at];
  }
  return result;
}

}  // namespace

void mark_dirty(Instance& instance) {
  if (instance.owner != nullptr) instance.owner->mark_dirty(instance);
}

std::optional<std::int64_t> Anchor::get() {
  if (after_ != nullptr) {
    before_ = next_dom_after(after_);
    after_ = nullptr;
  }
  return before_;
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
  next.push_back(std::move(root).release());
  Anchor end = Anchor::at(std::nullopt);
  ++flush_;
  diff_children(root_, std::move(next), kRootId, end);
  fix_head_order();
}

void Reconciler::mark_dirty(Instance& instance) {
  if (instance.fiber == nullptr || instance.dirty) return;
  instance.dirty = true;
  dirty_.push({instance.depth, dirty_order_++, instance.shared_from_this()});
  if (on_dirty_) on_dirty_();
}

void Reconciler::render_dirty() {
  ++flush_;
  while (!dirty_.empty()) {
    std::shared_ptr<Instance> instance = dirty_.top().instance;
    dirty_.pop();
    if (!instance->dirty || instance->fiber == nullptr) continue;
    Anchor after = Anchor::after(instance->fiber);
    render_component(*instance->fiber, after);
  }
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
  if (instance.flush != flush_) {
    instance.flush = flush_;
    instance.renders_in_flush = 0;
  }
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
  const std::size_t old_count = old.size();
  const std::size_t next_count = next.size();
  auto same_place = [&](std::size_t j, std::size_t i) {
    return same_identity(old[j].get(), j, next[i].get(), i) &&
           compatible(old[j].get(), next[i].get());
  };
  std::size_t start = 0;
  while (start < old_count && start < next_count && same_place(start, start)) ++start;

  // The common case: every child keeps its place.
  if (start == old_count && start == next_count) {
    Anchor following;
    Anchor* anchor = &end;
    for (std::size_t i = next_count; i-- > 0;) {
      if (!old[i]) continue;
      patch(*old[i], std::move(next[i]), *anchor);
      if (auto first = first_dom(old[i].get())) {
        following = Anchor::at(*first);
        anchor = &following;
      }
    }
    return;
  }

  constexpr std::size_t kNew = SIZE_MAX;
  std::vector<std::size_t> source(next_count, kNew);  // the old index each new child takes over
  std::vector<bool> used(old_count, false);
  auto take = [&](std::size_t i, std::size_t j) {
    source[i] = j;
    used[j] = true;
  };
  for (std::size_t i = 0; i < start; ++i) take(i, i);

  // Common ends first; only the middle needs the key table.
  std::size_t old_end = old_count;
  std::size_t next_end = next_count;
  while (old_end > start && next_end > start && same_place(old_end - 1, next_end - 1)) {
    take(--next_end, --old_end);
  }
  if (start < next_end && start < old_end) {
    // One sorted table instead of a hash map: a single allocation for the whole list.
    std::vector<std::pair<std::string_view, std::size_t>> keyed;
    for (std::size_t j = start; j < old_end; ++j) {
      if (old[j] && old[j]->keyed) keyed.emplace_back(old[j]->key, j);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = start; i < next_end; ++i) {
      const Node* candidate = next[i].get();
      std::size_t j = kNew;
      if (candidate != nullptr && candidate->keyed) {
        auto it = std::lower_bound(keyed.begin(), keyed.end(), std::string_view(candidate->key),
                                   [](const auto& e, std::string_view k) { return e.first < k; });
        // With duplicate keys the first old child takes the match, later ones are removed.
        if (it != keyed.end() && it->first == candidate->key) j = it->second;
      } else if (i < old_end && !(old[i] && old[i]->keyed)) {
        j = i;
      }
      if (j != kNew && !used[j] && compatible(old[j].get(), candidate)) take(i, j);
    }
  }

  for (std::size_t j = 0; j < old_count; ++j) {
    if (!used[j] && old[j]) remove(*old[j]);
  }

  // Children whose old positions form the longest increasing run stay; the rest move.
  std::vector<bool> moves(next_count, false);
  {
    std::vector<std::size_t> positions;
    std::vector<std::size_t> at;
    for (std::size_t i = start; i < next_end; ++i) {
      if (source[i] != kNew && old[source[i]]) {
        positions.push_back(source[i]);
        at.push_back(i);
        moves[i] = true;
      }
    }
    for (std::size_t k : longest_increasing(positions)) moves[at[k]] = false;
  }

  std::vector<std::unique_ptr<Node>> result(next_count);
  Anchor following;
  Anchor* anchor = &end;
  for (std::size_t i = next_count; i-- > 0;) {
    std::unique_ptr<Node> node;
    if (source[i] != kNew) {
      node = std::move(old[source[i]]);
      if (node) {
        patch(*node, std::move(next[i]), *anchor);
        if (moves[i]) {
          insert_dom(*node, dom_parent, anchor->get());
          if (!head_order_.empty() && contains_head(node.get())) head_changed_ = true;
        }
      }
    } else if (next[i]) {
      node = std::move(next[i]);
      mount_node(*node, &parent, dom_parent);
      write_build(*node);
      insert_dom(*node, dom_parent, anchor->get());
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
      Anchor end = Anchor::at(std::nullopt);
      diff_children(old, std::move(next->children), old.id, end);
      return;
    }
    case Kind::fragment:
      diff_children(old, std::move(next->children), old.dom_parent, after);
      return;
    case Kind::component: {
      // Re-point first, whatever the comparison says.
      old.props->repoint_callbacks(*next->props);
      const bool equal = old.props->equals(*next->props);
      if (!equal) old.props = std::move(next->props);
      if (!equal || old.instance->dirty) render_component(old, after);
      return;
    }
  }
}

void Reconciler::patch_tag(Node& old, Node& next) {
  auto& before = old.attrs;
  auto& now = next.attrs;
  const bool same_names = before.size() == now.size() &&
                          std::equal(before.begin(), before.end(), now.begin(),
                                     [](const Attr& a, const Attr& b) { return a.name == b.name; });
  if (same_names) {
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (before[i].value != now[i].value) ops_.attr(old.id, now[i].name, now[i].value);
    }
  } else {
    for (const Attr& a : now) {
      auto it = std::find_if(before.begin(), before.end(),
                             [&](const Attr& b) { return b.name == a.name; });
      if (it == before.end() || it->value != a.value) ops_.attr(old.id, a.name, a.value);
    }
    for (const Attr& b : before) {
      auto gone =
          std::none_of(now.begin(), now.end(), [&](const Attr& a) { return a.name == b.name; });
      if (gone) ops_.unattr(old.id, b.name);
    }
  }
  old.attrs = std::move(now);

  // The page sets the property only where the field differs (the user may have typed).
  old.has_value = next.has_value;
  old.value = std::move(next.value);
  if (old.has_value) ops_.prop(old.id, "value", old.value);

  old.listeners = std::move(next.listeners);
  sync_listeners(old);
}

void Reconciler::sync_listeners(Node& node) {
  bool resize = false;
  for (const Listener& listener : node.listeners) {
    if (listener.type == EventType::resize) {
      resize = true;
      continue;
    }
    const auto bit = static_cast<std::size_t>(listener.type);
    if (!listening_[bit]) {
      listening_[bit] = true;
      ops_.listen(event_type_name(listener.type));
    }
  }
  // A node being mounted gets its observe op when it is built.
  if (node.id == kNoId || resize == node.observed) {
    node.observed = resize;
    return;
  }
  node.observed = resize;
  if (resize) {
    ops_.observe(node.id);
  } else {
    ops_.unobserve(node.id);
  }
}

void Reconciler::mount_node(Node& node, Node* parent, std::int64_t dom_parent) {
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

void Reconciler::fix_head_order() {
  if (!head_changed_) return;
  head_changed_ = false;
  std::vector<std::int64_t> wanted;
  collect_head(&root_, wanted);
  if (wanted == head_order_) return;
  for (std::int64_t id : wanted) ops_.ins(kHeadId, id, std::nullopt);
  head_order_ = std::move(wanted);
}

void Reconciler::write_reset() {
  ops_.reset();
  for (std::size_t bit = 0; bit < kEventTypeCount; ++bit) {
    if (listening_[bit]) ops_.listen(event_type_name(static_cast<EventType>(bit)));
  }
  head_order_.clear();
  std::vector<std::int64_t> tops;
  for (const auto& child : root_.children) {
    if (!child) continue;
    write_build(*child);
    collect_tops(child.get(), tops);
  }
  for (std::int64_t top : tops) ops_.ins(kRootId, top, std::nullopt);
  head_changed_ = false;
}

bool Reconciler::dispatch(std::int64_t target, Event& event) {
  auto found = by_id_.find(target);
  if (found == by_id_.end()) return false;
  std::vector<Node*> path;
  for (Node* node = found->second; node != nullptr && node != &root_; node = node->parent) {
    if (node->kind == Kind::tag) path.push_back(node);
  }
  const bool bubbles = event.type != EventType::resize;
  for (Node* node : path) {
    for (const Listener& listener : node->listeners) {
      if (listener.type == event.type) {
        listener.fn(event);
        break;
      }
    }
    if (event.propagation_stopped() || !bubbles) break;
  }
  return event.default_prevented();
}

const Node* Reconciler::find(std::int64_t id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

}  // namespace ui::detail

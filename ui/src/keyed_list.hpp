#pragma once
// Keyed lists whose unchanged items cost one comparison and no allocation.
//
// A component keeps a list handle for its life (a hook, so it is called in the same order on
// every render) and builds the list from a range of items on each render. Each item is
// compared with last render's copy of the item of the same key: an equal item keeps last
// render's child exactly as it is (its subtree is neither built nor diffed); only new and
// changed items are passed to `make`. Keys must be unique within the list.
//
//   ui::Element Canvas(const CanvasProps& p) {
//     auto on_select = ui::use_callback<std::string>([=](std::string id) { select(id); });
//     auto cards = ui::use_keyed_list<NodeProps>();
//     auto lines = ui::use_keyed_list<Segment>();
//     return div().cls("canvas-transform-layer")(
//         svg::svg()(lines.build(
//             p.segments, [](const Segment& s) -> const std::string& { return s.key; },
//             [](const Segment& s) {
//               return svg::line().attr("x1", num(s.x1)).attr("y1", num(s.y1))
//                                 .attr("x2", num(s.x2)).attr("y2", num(s.y2));
//             })),
//         cards.build(
//             p.nodes, [](const NodeProps& n) -> const std::string& { return n.id; },
//             [&](const NodeProps& n) {
//               return div().cls("canvas-node-wrapper")(ui::component(&Node, n));
//             }));
//   }
//
// - `Item` is the element type of the range; it needs `==` (a callback compares by identity,
//   so hand out `use_callback` handles). When its equality leaves callbacks out and it lists
//   them in `callbacks()`, an equal item's callbacks are re-pointed as a child component's are.
// - `key_of(item)` gives a `Key` (default `std::string`), or a reference to one: return a
//   reference to a stored key to keep long keys from being copied on every render.
// - `make(item)` gives anything that converts to an `Element`.
// - The built element occupies one place among its siblings, like a fragment. Build a list
//   once per render and put the element into the tree; an element that is built and then
//   dropped costs a full rebuild of the list on the next render.
// - `build_changed(items, changed, key_of, make)` is `build` for a render that knows which
//   places may have changed: the list kept its length, keys and order, and only the items at
//   the places in `changed` may differ. It costs what changed, not the list. Every other item
//   must equal last render's item at its place: its child is kept without a comparison, and
//   its callbacks are not re-pointed. When last render's children cannot be reused, or a named
//   item's key is not the one at its place, it builds the whole list.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "component.hpp"
#include "element.hpp"
#include "hooks.hpp"
#include "instance.hpp"
#include "node.hpp"

namespace ui {
namespace detail {

inline constexpr std::size_t kNewItem = SIZE_MAX;

// The part of a list's state the reconciler reads: the plan of the latest build and the
// list node that build's items are matched against.
class ListBase {
 public:
  virtual ~ListBase() = default;

  // Per item of the latest build: the index of last render's item it continues, or kNewItem.
  // A continued item whose element child is null is kept exactly as it is.
  std::vector<std::size_t> sources;
  bool in_order = false;  // the latest build kept every item at its index, none added or removed
  // A build of named places only: its children are the changed items of the places in
  // `changed_at`, every other item continues its own place unchanged, and `sources` is empty.
  bool sparse = false;
  std::vector<std::size_t> changed_at;
  std::size_t size = 0;     // items in the latest build
  bool placed = true;       // the latest build's element reached the tree
  Node* mounted = nullptr;  // the mounted list node that holds last render's children
  // Children of a list node removed before its successor was placed, still known by id.
  std::vector<std::unique_ptr<Node>> parked;

 protected:
  const Instance* owner_ = nullptr;
  std::uint64_t built_epoch_ = 0;
  // Checks the build happens in the owner's render, once, and says whether last render's
  // children can be reused.
  bool begin_build();
};

Element list_element(std::shared_ptr<ListBase> list, std::vector<std::unique_ptr<Node>> children);

template <class Item, class Key>
class ListState final : public ListBase {
 public:
  explicit ListState(const Instance* owner) { owner_ = owner; }

  template <class Range, class KeyOf, class Make>
  std::vector<std::unique_ptr<Node>> build(const Range& items, KeyOf& key_of, Make& make) {
    return build_all(begin_build(), items, key_of, make);
  }

  template <class Range, class KeyOf, class Make>
  std::vector<std::unique_ptr<Node>> build_changed(const Range& items,
                                                   const std::vector<std::size_t>& changed,
                                                   KeyOf& key_of, Make& make) {
    const bool reuse = begin_build();
    const std::size_t count = static_cast<std::size_t>(std::size(items));
    if (!reuse || count != entries_.size()) return build_all(reuse, items, key_of, make);
    for (const std::size_t i : changed) {
      if (i >= count || !(entries_[i].key == key_of(std::begin(items)[i]))) {
        return build_all(reuse, items, key_of, make);
      }
    }
    sparse = true;
    in_order = true;
    size = count;
    sources.clear();
    changed_at.clear();
    std::vector<std::unique_ptr<Node>> children;
    for (const std::size_t i : changed) {
      std::unique_ptr<Node> child = take(entries_[i], std::begin(items)[i], make);
      if (!child) continue;
      children.push_back(std::move(child));
      changed_at.push_back(i);
    }
    return children;
  }

 private:
  template <class Range, class KeyOf, class Make>
  std::vector<std::unique_ptr<Node>> build_all(bool reuse, const Range& items, KeyOf& key_of,
                                               Make& make) {
    if (!reuse) {
      entries_.clear();
      index_.clear();
    }
    sparse = false;
    changed_at.clear();
    sources.clear();
    std::vector<std::unique_ptr<Node>> children;
    if constexpr (requires { std::size(items); }) children.reserve(std::size(items));

    // Items at their old index first: the common case of a render where little changed.
    std::size_t i = 0;
    auto it = std::begin(items);
    const auto end = std::end(items);
    for (; it != end && i < entries_.size(); ++it, ++i) {
      const Item& item = *it;
      Entry& entry = entries_[i];
      if (!(entry.key == key_of(item))) break;
      children.push_back(take(entry, item, make));
      sources.push_back(i);
    }
    in_order = it == end && i == entries_.size();
    if (!in_order) rematch(it, end, i, key_of, make, children);
    size = children.size();
    return children;
  }

  struct Entry {
    Key key;
    Item item;
  };

  // The node for `item` that continues `entry`: none when the item is unchanged.
  template <class Make>
  std::unique_ptr<Node> take(Entry& entry, const Item& item, Make& make) {
    if (entry.item == item) {
      repoint_listed(entry.item, item);
      return nullptr;
    }
    entry.item = item;
    return Element(make(item)).release();
  }

  template <class It, class End, class KeyOf, class Make>
  void rematch(It it, End end, std::size_t done, KeyOf& key_of, Make& make,
               std::vector<std::unique_ptr<Node>>& children) {
    if (index_.size() != entries_.size()) {
      index_.clear();
      for (std::size_t j = 0; j < entries_.size(); ++j) index_.emplace(entries_[j].key, j);
    }
    std::vector<Entry> next;
    next.reserve(entries_.size());
    for (std::size_t j = 0; j < done; ++j) next.push_back(std::move(entries_[j]));
    std::vector<bool> taken(entries_.size(), false);
    for (; it != end; ++it) {
      const Item& item = *it;
      decltype(auto) key = key_of(item);
      auto found = index_.find(as_key(key));
      if (found != index_.end() && found->second >= done && !taken[found->second]) {
        const std::size_t j = found->second;
        taken[j] = true;
        children.push_back(take(entries_[j], item, make));
        sources.push_back(j);
        next.push_back(std::move(entries_[j]));
      } else {
        children.push_back(Element(make(item)).release());
        sources.push_back(kNewItem);
        next.push_back(Entry{Key(key), item});
      }
    }
    for (std::size_t j = done; j < entries_.size(); ++j) {
      if (!taken[j]) index_.erase(entries_[j].key);
    }
    entries_ = std::move(next);
    // Only the keys that are new allocate: the others are found and updated in place.
    for (std::size_t j = done; j < entries_.size(); ++j) index_[entries_[j].key] = j;
    if (index_.size() != entries_.size()) index_.clear();  // duplicate keys: rebuilt next time
  }

  template <class K>
  static decltype(auto) as_key(const K& key) {
    if constexpr (std::is_same_v<K, Key>) {
      return (key);
    } else {
      return Key(key);
    }
  }

  std::vector<Entry> entries_;                  // last render's items, in order
  std::unordered_map<Key, std::size_t> index_;  // key -> index in entries_, or empty
};

}  // namespace detail

template <class Item, class Key = std::string>
class KeyedList {
 public:
  explicit KeyedList(std::shared_ptr<detail::ListState<Item, Key>> state)
      : state_(std::move(state)) {}

  // One child per item of `items`, in order; see the top of this header.
  template <class Range, class KeyOf, class Make>
  Element build(const Range& items, KeyOf&& key_of, Make&& make) const {
    return detail::list_element(state_, state_->build(items, key_of, make));
  }
  template <class Range, class KeyOf, class Make>
  Element build_changed(const Range& items, const std::vector<std::size_t>& changed, KeyOf&& key_of,
                        Make&& make) const {
    return detail::list_element(state_, state_->build_changed(items, changed, key_of, make));
  }

 private:
  std::shared_ptr<detail::ListState<Item, Key>> state_;
};

// The component's list handle, made on its first render; later renders get the same one.
template <class Item, class Key = std::string>
KeyedList<Item, Key> use_keyed_list() {
  auto& state = use_hook([] {
    return std::make_shared<detail::ListState<Item, Key>>(detail::current_render()->instance);
  });
  return KeyedList<Item, Key>(state);
}

}  // namespace ui

#pragma once
// Keeps the mounted tree, renders components and turns each new tree into DOM ops. Its
// parts live in one file each: child diff (here), child_matching, list_patch, props_patch,
// mounting, head_order, event_dispatch.

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "dom_position.hpp"
#include "element.hpp"
#include "event.hpp"
#include "instance.hpp"
#include "keyed_list.hpp"
#include "node.hpp"
#include "ops.hpp"

namespace ui::detail {

inline constexpr std::int64_t kRootId = 0;
inline constexpr std::int64_t kHeadId = -1;

// Whether `node` holds an element placed into the document head.
bool contains_head(const Node* node);

class Reconciler {
 public:
  Reconciler();
  ~Reconciler();
  Reconciler(const Reconciler&) = delete;
  Reconciler& operator=(const Reconciler&) = delete;

  // Shows `root` in #ui-root, diffed against what was shown.
  void mount(Element root);
  // Renders the dirty components, parents before children, until none is left.
  void render_dirty();
  bool has_dirty() const { return !dirty_.empty(); }
  void mark_dirty(Instance& instance);
  // Called when a component becomes dirty.
  void set_on_dirty(std::function<void()> on_dirty) { on_dirty_ = std::move(on_dirty); }

  // Writes a reset followed by the ops that build the whole current tree.
  void write_reset();
  OpWriter& ops() { return ops_; }

  // Runs the event's listeners from the target up, as the DOM bubbles it (resize does not
  // bubble). Returns whether a handler prevented the default action.
  bool dispatch(std::int64_t target, Event& event);
  const Node* find(std::int64_t id) const;

 private:
  struct DirtyEntry {
    std::uint32_t depth;
    std::uint64_t order;
    std::shared_ptr<Instance> instance;
    bool operator<(const DirtyEntry& o) const {  // the heap's top is the shallowest, oldest
      return depth != o.depth ? depth > o.depth : order > o.order;
    }
  };

  void diff_children(Node& parent, std::vector<std::unique_ptr<Node>> next, std::int64_t dom_parent,
                     Anchor& end);
  void patch_in_place(std::vector<std::unique_ptr<Node>>& old,
                      std::vector<std::unique_ptr<Node>> next, Anchor& end);
  // Takes `source[i]` (an index into the mounted children, or kNewChild) for each new child.
  void place_children(Node& parent, std::vector<std::unique_ptr<Node>> next,
                      const std::vector<std::size_t>& source, std::int64_t dom_parent, Anchor& end);
  void patch_list(Node& old, std::unique_ptr<Node> next, Anchor& after);
  bool patch_places(Node& old, ListBase& list, std::vector<std::unique_ptr<Node>>& items);
  void mount_list(Node& node);
  std::unique_ptr<Node> take_kept(ListBase& list, std::size_t index);
  void rehome(Node& node, Node* parent, std::int64_t dom_parent);
  void release_parked();
  void release_forgotten(Node& node);
  void patch(Node& old, std::unique_ptr<Node> next, Anchor& after);
  void patch_tag(Node& old, Node& next);
  void render_component(Node& component, Anchor& after);
  Element render_instance(Node& component);

  void mount_node(Node& node, Node* parent, std::int64_t dom_parent);
  void write_build(const Node& node);
  void insert_dom(const Node& node, std::int64_t dom_parent, std::optional<std::int64_t> before);
  void remove(Node& node);
  void release(Node& node);
  void sync_listeners(Node& node);
  void fix_head_order();

  Node root_;
  std::unordered_map<std::int64_t, Node*> by_id_;
  std::int64_t next_id_ = 1;
  OpWriter ops_;
  std::priority_queue<DirtyEntry> dirty_;
  std::uint64_t dirty_order_ = 0;
  std::uint64_t flush_ = 0;
  std::function<void()> on_dirty_;
  std::bitset<kEventTypeCount> listening_;
  std::vector<std::int64_t> head_order_;  // the head's runtime elements as the page has them
  bool head_changed_ = false;
  std::vector<std::shared_ptr<ListBase>> parked_;  // lists holding parked children
};

}  // namespace ui::detail

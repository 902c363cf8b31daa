// Running an event's listeners over the element tree, as the DOM would bubble it.

#include "reconciler.hpp"

namespace ui::detail {

bool Reconciler::dispatch(std::int64_t target, Event& event) {
  auto found = by_id_.find(target);
  if (found == by_id_.end()) return false;
  if (event.type == EventType::input) found->second->input_reported = true;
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

}  // namespace ui::detail

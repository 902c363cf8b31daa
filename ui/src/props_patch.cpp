// Bringing a mounted tag's attributes, `value` property and listeners up to a new render.

#include <algorithm>

#include "reconciler.hpp"

namespace ui::detail {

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

  // Sent when it changed, or when the user typed since it was sent: the field may then show
  // something else than the program's value, and the page sets it only where it differs.
  const bool send =
      next.has_value && (!old.has_value || old.value != next.value || old.input_reported);
  old.has_value = next.has_value;
  if (old.value != next.value) old.value = std::move(next.value);
  if (send) {
    ops_.prop(old.id, "value", old.value);
    old.input_reported = false;
  }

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

}  // namespace ui::detail

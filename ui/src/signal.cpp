#include "signal.hpp"

#include <algorithm>

namespace ui::detail {

void mark_dirty(Instance& instance);  // reconciler.cpp

void CellBase::track() const {
  RenderContext* context = current_render();
  if (context == nullptr) return;
  Instance* reader = context->instance;
  for (Reader& r : readers_) {
    if (r.raw == reader && !r.instance.expired()) {
      r.epoch = reader->epoch;
      return;
    }
  }
  std::erase_if(readers_, [](const Reader& r) { return r.instance.expired(); });
  // The instance is owned through a shared pointer by its node; keep only a weak link.
  readers_.push_back({reader->weak_from_this(), reader, reader->epoch});
}

void CellBase::notify() const {
  // Take the list first: marking may not add readers, but keep the loop independent of it.
  std::vector<std::shared_ptr<Instance>> targets;
  std::erase_if(readers_, [&](const Reader& r) {
    auto instance = r.instance.lock();
    if (!instance || instance->fiber == nullptr || instance->epoch != r.epoch) return true;
    targets.push_back(std::move(instance));
    return false;
  });
  for (auto& instance : targets) mark_dirty(*instance);
}

}  // namespace ui::detail

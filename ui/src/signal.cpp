#include "signal.hpp"

namespace ui::detail {

void mark_dirty(Instance& instance);  // reconciler.cpp

void CellBase::track() const {
  RenderContext* context = current_render();
  if (context == nullptr) return;
  Instance* reader = context->instance;
  auto [it, added] = readers_.try_emplace(reader->serial);
  it->second.epoch = reader->epoch;
  if (!added) return;
  // The instance is owned through a shared pointer by its node; keep only a weak link.
  it->second.instance = reader->weak_from_this();
  // Readers that went away are dropped when the table has doubled since the last sweep, so
  // a read stays constant time on average.
  if (readers_.size() >= 2 * swept_at_ + 8) {
    std::erase_if(readers_, [](const auto& entry) { return entry.second.instance.expired(); });
    swept_at_ = readers_.size();
  }
}

void CellBase::notify() const {
  // Take the list first: marking may not add readers, but keep the loop independent of it.
  std::vector<std::shared_ptr<Instance>> targets;
  std::erase_if(readers_, [&](const auto& entry) {
    auto instance = entry.second.instance.lock();
    if (!instance || instance->fiber == nullptr || instance->epoch != entry.second.epoch) {
      return true;
    }
    targets.push_back(std::move(instance));
    return false;
  });
  swept_at_ = readers_.size();
  for (auto& instance : targets) mark_dirty(*instance);
}

}  // namespace ui::detail

#include "card_window.hpp"

#include <algorithm>
#include <cmath>

#include "graph/node_geometry.hpp"

namespace editor {
namespace {

constexpr double kBucket = 1024.0;     // graph units per bucket side
constexpr double kPortRoom = 16.0;     // the ports stand out of the card's box
constexpr double kFarOut = 1e12;       // beyond this a box is tested on every search
constexpr double kMaxBuckets = 256.0;  // a larger box is tested on every search too
constexpr double kMaxOversize = 2.0;   // an area this much larger than needed is searched again
// A conversation this small costs the engine little whole, so every card stays on the page.
constexpr std::size_t kEveryCardUpTo = 256;

bool finite(const GraphRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
         std::isfinite(r.bottom);
}

bool meets(const GraphRect& a, const GraphRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool contains(const GraphRect& outer, const GraphRect& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

// A box that is not a finite rectangle has no place to be kept off from.
bool on_page_in(const GraphRect& box, const GraphRect& area) {
  return !finite(box) || meets(box, area);
}

GraphRect card_box(const GraphNode& node) {
  const double w = node_width(node);
  const double h = node_height(node);
  return {std::min(node.x, node.x + w) - kPortRoom, std::min(node.y, node.y + h) - kPortRoom,
          std::max(node.x, node.x + w) + kPortRoom, std::max(node.y, node.y + h) + kPortRoom};
}

std::int64_t bucket_of(double v) {
  return static_cast<std::int64_t>(std::floor(v / kBucket));
}

std::uint64_t bucket_key(std::int64_t bx, std::int64_t by) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(bx)) << 32) |
         static_cast<std::uint32_t>(by);
}

bool far_out(const GraphRect& r) {
  return !finite(r) || std::fabs(r.left) > kFarOut || std::fabs(r.right) > kFarOut ||
         std::fabs(r.top) > kFarOut || std::fabs(r.bottom) > kFarOut;
}

double bucket_count(const GraphRect& r) {
  return (std::floor(r.right / kBucket) - std::floor(r.left / kBucket) + 1) *
         (std::floor(r.bottom / kBucket) - std::floor(r.top / kBucket) + 1);
}

// The area searched for a required one: half a view more on each side, so that a pan or zoom
// goes on for a while before the next search.
GraphRect grown(const GraphRect& required) {
  const double dx = (required.right - required.left) / 6;
  const double dy = (required.bottom - required.top) / 6;
  return {required.left - dx, required.top - dy, required.right + dx, required.bottom + dy};
}

}  // namespace

GraphRect required_area(const ViewArea& view) {
  const double zoom = view.zoom > 0 && std::isfinite(view.zoom) ? view.zoom : 1.0;
  const double width = std::max(0.0, view.width) / zoom;
  const double height = std::max(0.0, view.height) / zoom;
  const double left = -view.pan_x / zoom;
  const double top = -view.pan_y / zoom;
  return {left - width, top - height, left + 2 * width, top + 2 * height};
}

void CardWindow::reset(const CardList& nodes) {
  slots_.assign(nodes.size(), Slot{});
  buckets_.clear();
  loose_.clear();
  shown_.clear();
  waiting_.clear();
  has_area_ = false;
  std::size_t i = 0;
  for (const GraphNode& node : nodes) place(i++, node);
}

void CardWindow::place(std::size_t at, const GraphNode& node) {
  Slot& slot = slots_[at];
  slot.box = card_box(node);
  slot.loose = far_out(slot.box) || bucket_count(slot.box) > kMaxBuckets;
  if (slot.loose) {
    loose_.push_back(at);
    return;
  }
  slot.bx0 = bucket_of(slot.box.left);
  slot.bx1 = bucket_of(slot.box.right);
  slot.by0 = bucket_of(slot.box.top);
  slot.by1 = bucket_of(slot.box.bottom);
  for (std::int64_t bx = slot.bx0; bx <= slot.bx1; ++bx) {
    for (std::int64_t by = slot.by0; by <= slot.by1; ++by)
      buckets_[bucket_key(bx, by)].push_back(at);
  }
}

void CardWindow::unplace(std::size_t at) {
  const Slot& slot = slots_[at];
  if (slot.loose) {
    loose_.erase(std::find(loose_.begin(), loose_.end(), at));
    return;
  }
  for (std::int64_t bx = slot.bx0; bx <= slot.bx1; ++bx) {
    for (std::int64_t by = slot.by0; by <= slot.by1; ++by) {
      const auto it = buckets_.find(bucket_key(bx, by));
      std::erase(it->second, at);
      if (it->second.empty()) buckets_.erase(it);
    }
  }
}

bool CardWindow::moved(const CardList& nodes, std::size_t at) {
  unplace(at);
  place(at, nodes[at]);
  if (slots_[at].shown || !has_area_ || !on_page_in(slots_[at].box, area_)) return false;
  if (on_page_in(slots_[at].box, required_)) {
    show(at);
    return true;
  }
  wait(at);
  return false;
}

void CardWindow::wait(std::size_t at) {
  if (slots_[at].waiting) return;
  slots_[at].waiting = true;
  waiting_.push_back(at);
}

void CardWindow::show(std::size_t at) {
  slots_[at].shown = true;
  shown_.insert(std::lower_bound(shown_.begin(), shown_.end(), at), at);
}

void CardWindow::search(const GraphRect& area) {
  ++searches_;
  found_.clear();
  const auto visit = [&](const std::vector<std::size_t>& slots) {
    for (const std::size_t at : slots) {
      Slot& slot = slots_[at];
      // A slot met in two buckets is taken once; one that fails is merely tested again.
      if (slot.seen == searches_ || !on_page_in(slot.box, area)) continue;
      slot.seen = searches_;
      found_.push_back(at);
    }
  };
  // Past the buckets there are, walking them is the cheaper way.
  if (far_out(area) || bucket_count(area) > static_cast<double>(buckets_.size())) {
    for (const auto& [key, slots] : buckets_) visit(slots);
  } else {
    for (std::int64_t bx = bucket_of(area.left); bx <= bucket_of(area.right); ++bx) {
      for (std::int64_t by = bucket_of(area.top); by <= bucket_of(area.bottom); ++by) {
        const auto it = buckets_.find(bucket_key(bx, by));
        if (it != buckets_.end()) visit(it->second);
      }
    }
  }
  visit(loose_);
}

bool CardWindow::follow(const ViewArea& view, std::span<const std::size_t> pinned) {
  if (slots_.size() <= kEveryCardUpTo) {
    if (shown_.size() == slots_.size()) return false;
    shown_.clear();
    for (std::size_t at = 0; at < slots_.size(); ++at) {
      slots_[at].shown = true;
      shown_.push_back(at);
    }
    return true;
  }
  const GraphRect required = required_area(view);
  const bool oversized =
      (area_.right - area_.left) > kMaxOversize * (required.right - required.left) ||
      (area_.bottom - area_.top) > kMaxOversize * (required.bottom - required.top);
  if (has_area_ && contains(area_, required) && !oversized) {
    required_ = required;
    bool changed = false;
    for (const std::size_t at : pinned) {
      if (at < slots_.size() && !slots_[at].shown) {
        show(at);
        changed = true;
      }
    }
    // The searched area's cards that the view now needs; the rest wait for a later step.
    std::erase_if(waiting_, [&](std::size_t at) {
      Slot& slot = slots_[at];
      if (!slot.shown && !on_page_in(slot.box, required)) return false;
      slot.waiting = false;
      if (!slot.shown) {
        show(at);
        changed = true;
      }
      return true;
    });
    return changed;
  }
  area_ = grown(required);
  required_ = required;
  has_area_ = true;
  search(area_);
  for (const std::size_t at : waiting_) slots_[at].waiting = false;
  waiting_.clear();
  // Only what the view needs goes on the page; the rest of the searched area waits, so that
  // the page holds as few cards as the rule allows while a pan still finds them cheaply.
  std::erase_if(found_, [&](std::size_t at) {
    if (on_page_in(slots_[at].box, required)) return false;
    slots_[at].waiting = true;
    waiting_.push_back(at);
    return true;
  });
  for (const std::size_t at : pinned) {
    if (at < slots_.size() && slots_[at].seen != searches_) {
      slots_[at].seen = searches_;
      found_.push_back(at);
    } else if (at < slots_.size() && slots_[at].waiting) {
      found_.push_back(at);
    }
  }
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  if (found_ == shown_) return false;
  for (const std::size_t at : shown_) slots_[at].shown = false;
  for (const std::size_t at : found_) slots_[at].shown = true;
  shown_.swap(found_);
  return true;
}

}  // namespace editor

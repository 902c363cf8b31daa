#pragma once
// A handler handed from a parent to a child component through its props.
//
// Copies share one slot, and two callbacks are equal exactly when they share it, so a
// closure made afresh on every render compares unequal. Re-pointing replaces the closure
// in the slot: every copy (the child's stored props, its listeners) then calls the newest
// closure, which is how a memoised child keeps calling its parent's latest handlers.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace ui {

template <class... Args>
class Callback {
 public:
  using Function = std::function<void(Args...)>;

  // A callback that does nothing when called.
  Callback() : slot_(std::make_shared<Function>()) {}

  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, Callback> && std::invocable<F&, Args...>)
      Callback(F&& f)  // NOLINT(google-explicit-constructor): reads like passing a lambda
      : slot_(std::make_shared<Function>(std::forward<F>(f))) {}

  void operator()(Args... args) const {
    if (*slot_) (*slot_)(std::forward<Args>(args)...);
  }

  // Every copy of this callback calls `newer`'s closure from now on; identity is kept.
  void repoint(const Callback& newer) const {
    if (slot_ != newer.slot_) *slot_ = *newer.slot_;
  }

  friend bool operator==(const Callback& a, const Callback& b) { return a.slot_ == b.slot_; }

 private:
  std::shared_ptr<Function> slot_;
};

}  // namespace ui

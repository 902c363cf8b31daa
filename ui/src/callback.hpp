#pragma once
// A handler handed from a parent to a child component through its props.
//
// Copies share one slot, and two callbacks are equal exactly when they share it, so a
// closure made afresh on every render compares unequal. Re-pointing replaces the closure
// in the slot: every copy (the child's stored props, its listeners) then calls the newest
// closure, which is how a memoised child keeps calling its parent's latest handlers.
//
// A component that hands the same handle on every render uses `use_callback` (hooks.hpp
// style): its identity lasts for the component's life, so the child's props stay equal.

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace ui {
namespace detail {

template <class... Args>
struct Closure {
  virtual ~Closure() = default;
  virtual void call(Args... args) = 0;
  virtual const void* type() const = 0;
};

template <class F>
inline constexpr char kClosureType = 0;

template <class F, class... Args>
struct ClosureOf final : Closure<Args...> {
  explicit ClosureOf(F&& f) : fn(std::move(f)) {}
  explicit ClosureOf(const F& f) : fn(f) {}
  void call(Args... args) override { (*fn)(std::forward<Args>(args)...); }
  const void* type() const override { return &kClosureType<F>; }
  std::optional<F> fn;  // replaced in place when the same closure type comes again
};

}  // namespace detail

template <class... Args>
class Callback {
 public:
  // A callback that does nothing when called.
  Callback() : slot_(std::make_shared<Slot>()) {}

  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, Callback> && std::invocable<F&, Args...>)
      Callback(F&& f)  // NOLINT(google-explicit-constructor): reads like passing a lambda
      : slot_(std::make_shared<Slot>()) {
    set(std::forward<F>(f));
  }

  void operator()(Args... args) const {
    // Held for the call: a closure that re-points its own slot is not destroyed mid-call.
    std::shared_ptr<detail::Closure<Args...>> closure = slot_->closure;
    if (closure) closure->call(std::forward<Args>(args)...);
  }

  // Every copy of this callback calls `newer`'s closure from now on; identity is kept.
  // The closure is shared, not copied.
  void repoint(const Callback& newer) const {
    if (slot_ != newer.slot_) slot_->closure = newer.slot_->closure;
  }

  // Every copy calls `f` from now on. A closure of the type already held is moved into the
  // held one's place, so a handler re-pointed on every render allocates nothing.
  template <class F>
  requires std::invocable<F&, Args...>
  void set(F&& f) const {
    using Fn = std::remove_cvref_t<F>;
    auto& held = slot_->closure;
    if (held && held.use_count() == 1 && held->type() == &detail::kClosureType<Fn>) {
      static_cast<detail::ClosureOf<Fn, Args...>&>(*held).fn.emplace(std::forward<F>(f));
      return;
    }
    held = std::make_shared<detail::ClosureOf<Fn, Args...>>(std::forward<F>(f));
  }

  friend bool operator==(const Callback& a, const Callback& b) { return a.slot_ == b.slot_; }

 private:
  struct Slot {
    std::shared_ptr<detail::Closure<Args...>> closure;
  };
  std::shared_ptr<Slot> slot_;
};

}  // namespace ui

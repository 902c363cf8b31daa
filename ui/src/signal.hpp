#pragma once
// State cells. A cell remembers which components read it while rendering; writing it makes
// those components render again once the current handler or task step is over.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hooks.hpp"
#include "instance.hpp"

namespace ui {
namespace detail {

class CellBase {
 public:
  // Records the component being rendered, if any, as a reader.
  void track() const;
  // Marks every component whose latest render read this cell for rendering again.
  void notify() const;

 private:
  struct Reader {
    std::weak_ptr<Instance> instance;
    std::uint64_t epoch;  // the render that read it; a later render that did not read it ends it
  };
  // By the reader's serial: a read finds its entry without a scan.
  mutable std::unordered_map<std::uint64_t, Reader> readers_;
  mutable std::size_t swept_at_ = 0;  // the reader count after the last sweep of dead ones
};

template <class T>
struct Cell final : CellBase {
  explicit Cell(T v) : value(std::move(v)) {}
  T value;
};

}  // namespace detail

// A handle to one cell; copies share it (a closure captures the handle by value).
template <class T>
class Signal {
 public:
  explicit Signal(T initial = T{}) : cell_(std::make_shared<detail::Cell<T>>(std::move(initial))) {}

  // Reads the value; inside a render this subscribes the component to the cell.
  const T& get() const {
    cell_->track();
    return cell_->value;
  }
  const T& operator()() const { return get(); }
  // Reads without subscribing.
  const T& peek() const { return cell_->value; }

  void set(T value) const {
    cell_->value = std::move(value);
    cell_->notify();
  }
  // Changes the value in place: `change(T&)`.
  template <class F>
  void update(F&& change) const {
    std::forward<F>(change)(cell_->value);
    cell_->notify();
  }

  friend bool operator==(const Signal& a, const Signal& b) { return a.cell_ == b.cell_; }

 private:
  std::shared_ptr<detail::Cell<T>> cell_;
};

// The component's cell created on its first render with `initial`; later renders get the
// same cell (and ignore `initial`).
template <class T>
Signal<T> use_signal(T initial) {
  return use_hook([&] { return Signal<T>(std::move(initial)); });
}

// As `use_signal`, with the initial value made by `init()` on the first render only.
template <class F>
auto use_signal_with(F&& init) {
  using T = std::decay_t<std::invoke_result_t<F&>>;
  return use_hook([&] { return Signal<T>(init()); });
}

}  // namespace ui

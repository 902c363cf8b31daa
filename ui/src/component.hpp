#pragma once
// Child components. A component is a function `Element f(const Props&)` (or `Element f()`),
// placed in a tree with `component(&f, props)`. Its props type states its own equality with
// `operator==`; a callback compares by identity. A props type whose equality leaves some
// callbacks out lists them all in `callbacks()`:
//
//   struct MenuProps {
//     double x = 0, y = 0;
//     ui::Callback<> on_close;
//     bool operator==(const MenuProps&) const = default;
//     auto callbacks() const { return std::tie(on_close); }
//   };
//
// When the parent renders again, the child's stored callbacks are first re-pointed at the new
// closures; then equal props keep the child's rendered tree, unequal ones replace the stored
// props and render the child again.

#include <concepts>
#include <cstddef>
#include <memory>
#include <tuple>
#include <utility>

#include "element.hpp"
#include "node.hpp"

namespace ui {
namespace detail {

template <class P>
concept ListsCallbacks = requires(const P& p) {
  p.callbacks();
};

// Re-points the callbacks that `mine` lists at those of `theirs` (nothing when none are listed).
template <class P>
void repoint_listed(const P& mine, const P& theirs) {
  if constexpr (ListsCallbacks<P>) {
    auto to = mine.callbacks();
    auto from = theirs.callbacks();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (std::get<I>(to).repoint(std::get<I>(from)), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(to)>>{});
  }
}

template <class P>
class PropsBox final : public PropsBase {
 public:
  using Render = Element (*)(const P&);
  PropsBox(Render render, P props) : render_(render), props_(std::move(props)) {}

  bool equals(const PropsBase& other) const override {
    return props_ == static_cast<const PropsBox&>(other).props_;
  }

  void repoint_callbacks(const PropsBase& newer) const override {
    repoint_listed(props_, static_cast<const PropsBox&>(newer).props_);
  }

  Element render() const override { return render_(props_); }

 private:
  Render render_;
  P props_;
};

class NoPropsBox final : public PropsBase {
 public:
  using Render = Element (*)();
  explicit NoPropsBox(Render render) : render_(render) {}
  bool equals(const PropsBase&) const override { return true; }
  void repoint_callbacks(const PropsBase&) const override {}
  Element render() const override { return render_(); }

 private:
  Render render_;
};

Element component_element(RenderId id, std::unique_ptr<PropsBase> props);

}  // namespace detail

template <class P>
requires std::equality_comparable<P> && std::move_constructible<P> Element
component(Element (*render)(const P&), P props) {
  return detail::component_element(reinterpret_cast<detail::RenderId>(render),
                                   std::make_unique<detail::PropsBox<P>>(render, std::move(props)));
}

inline Element component(Element (*render)()) {
  return detail::component_element(reinterpret_cast<detail::RenderId>(render),
                                   std::make_unique<detail::NoPropsBox>(render));
}

}  // namespace ui

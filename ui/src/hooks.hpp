#pragma once
// Values a component keeps for its whole life, created in call order on its first render.

#include <type_traits>
#include <typeinfo>
#include <utility>

#include "callback.hpp"
#include "instance.hpp"

namespace ui {

// Returns the value that `init()` made on this component's first render; later renders get
// the same object back. Must be called in the same order on every render.
template <class F>
auto& use_hook(F&& init) {
  using T = std::decay_t<std::invoke_result_t<F&>>;
  detail::RenderContext* context = detail::current_render();
  if (context == nullptr) detail::fatal("a hook was used outside a component's render");
  auto& hooks = context->instance->hooks;
  const std::size_t index = context->hook_cursor++;
  if (index == hooks.size()) hooks.push_back(std::make_unique<detail::Hook<T>>(init()));
  auto* hook = dynamic_cast<detail::Hook<T>*>(hooks[index].get());
  if (hook == nullptr) detail::fatal("hooks were called in a different order than before");
  return hook->value;
}

// A handle whose identity lasts for this component's life and that always calls the closure
// of the latest render, so a child given it on every render keeps equal props:
//
//   auto on_select = ui::use_callback<int>([selected](int id) { selected.set(id); });
//   return ui::component(&Card, CardProps{card, on_select});
template <class... Args, class F>
Callback<Args...> use_callback(F&& f) {
  const Callback<Args...>& handle = use_hook([] { return Callback<Args...>(); });
  handle.set(std::forward<F>(f));
  return handle;
}

}  // namespace ui

#pragma once
// Values a component keeps for its whole life, created in call order on its first render.

#include <type_traits>
#include <typeinfo>
#include <utility>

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

}  // namespace ui

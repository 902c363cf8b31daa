#pragma once
// The resource most canvas tests open: Enter (0) -> "Say #1" (1) -> "Say #2" (2) -> its Exit
// (3), and the unreached "Choose #3" (4) with two unlinked choices.

#include "dialog_resource.hpp"
#include "resource_builders.hpp"

namespace editor::testing_support {

inline common::DialogResource sample_resource() {
  return resource_of(
      1, {say_node(1, 2), say_node(2, -1), choose_node(3, {choice("Yes"), choice("No")})});
}

}  // namespace editor::testing_support

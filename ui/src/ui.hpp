#pragma once
// Everything a component author uses.

#include "callback.hpp"    // IWYU pragma: export
#include "channel.hpp"     // IWYU pragma: export
#include "component.hpp"   // IWYU pragma: export
#include "element.hpp"     // IWYU pragma: export
#include "event.hpp"       // IWYU pragma: export
#include "executor.hpp"    // IWYU pragma: export
#include "hooks.hpp"       // IWYU pragma: export
#include "keyed_list.hpp"  // IWYU pragma: export
#include "runtime.hpp"     // IWYU pragma: export
#include "signal.hpp"      // IWYU pragma: export
#include "task.hpp"        // IWYU pragma: export

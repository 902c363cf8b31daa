#pragma once
// A small tree on the real runtime for the host tests: a counter, a field that keeps what is
// typed, a head link, a box that shows its measured size, and handlers that prevent defaults
// or stop propagation. Each handler
// notes what it did in `sample_log()`.

#include <string>
#include <vector>

#include "ui.hpp"

namespace ui::testing {

std::vector<std::string>& sample_log();

// The root component.
Element SampleApp();

// The stylesheet the head link loads, as styling/main.css under the assets.
inline constexpr const char* sample_css = "#count { color: rgb(1, 2, 3); }";

}  // namespace ui::testing

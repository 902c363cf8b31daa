#pragma once
// The inline style that places a card in graph units and carries its explicit size.

#include <optional>
#include <string>

namespace editor {

// "left: {}px; top: {}px;" then " width: {}px;" and " height: {}px;" for the sizes present.
std::string node_style(double x, double y, std::optional<double> width,
                       std::optional<double> height);

}  // namespace editor

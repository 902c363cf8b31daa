#pragma once
// The board the engine benchmarks drag on: cards of 14 elements (2 inputs, 2 callbacks) in a
// keyed list; holding a card's title and moving drags it.

#include "ui.hpp"

namespace bench {

// The root component for `count` cards.
ui::Element board(int count);

}  // namespace bench

#pragma once

#include <cstdint>
#include <vector>

#include "graph/card_list.hpp"

namespace editor {

// Input: removes every link into card `node` (p unused). Output / ChoiceOutput: unlinks that
// port of the card, also when it was unlinked. Returns whether the change is to be reported.
bool clear_port_connections(CardList& nodes, std::uint64_t node, PortKind kind, std::uint64_t port);

}  // namespace editor

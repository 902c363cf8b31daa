#pragma once

#include <cstdint>
#include <vector>

#include "graph/card_list.hpp"

namespace editor {

// Links port `port` of kind `kind` on card `source` to card `target`, replacing any earlier
// link of that port. Returns whether the graph changed; every outcome writes its log line.
bool connect_ports(CardList& nodes, std::uint64_t source, std::uint64_t port, PortKind kind,
                   std::uint64_t target);

}  // namespace editor

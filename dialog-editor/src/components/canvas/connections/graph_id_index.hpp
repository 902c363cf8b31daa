#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graph/card_list.hpp"

namespace editor {

// Graph id -> position of the first card in list order with that id, built in one pass.
// Graph ids are nearly always dense from 0, so a flat table serves them; sparse ids fall back
// to a hash map.
class GraphIdIndex {
 public:
  static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

  explicit GraphIdIndex(const CardList& nodes);
  std::size_t find(std::uint64_t id) const;
  // How many different ids the list holds.
  std::size_t count() const { return count_; }

 private:
  std::vector<std::size_t> flat_;
  std::unordered_map<std::uint64_t, std::size_t> sparse_;
  bool use_flat_ = true;
  std::size_t count_ = 0;
};

}  // namespace editor

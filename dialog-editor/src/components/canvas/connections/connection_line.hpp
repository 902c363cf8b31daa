#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace editor {

// One drawn link, in graph coordinates: from the source port's anchor to the target's input.
struct ConnectionLine {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  std::uint64_t from = 0;
  std::uint64_t to = 0;
  std::uint64_t choice = 0;  // 0 for a next_node link
  bool operator==(const ConnectionLine&) const = default;
};

// What tells one line from its siblings: the same as its "{from}-{choice}-{to}" key, without
// making that text on every render.
struct ConnectionLineKey {
  std::uint64_t from = 0;
  std::uint64_t choice = 0;
  std::uint64_t to = 0;
  bool operator==(const ConnectionLineKey&) const = default;
};

inline ConnectionLineKey key_of(const ConnectionLine& line) {
  return {line.from, line.choice, line.to};
}

}  // namespace editor

template <>
struct std::hash<editor::ConnectionLineKey> {
  std::size_t operator()(const editor::ConnectionLineKey& k) const noexcept {
    std::size_t h = std::hash<std::uint64_t>{}(k.from);
    h = h * 0x9E3779B97F4A7C15ull + std::hash<std::uint64_t>{}(k.choice);
    return h * 0x9E3779B97F4A7C15ull + std::hash<std::uint64_t>{}(k.to);
  }
};

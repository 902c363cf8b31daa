#pragma once
// A small CSS selector subset for finding mirror elements: compound selectors made of a tag
// (or `*`), `#id`, `.class` and `[attr]` / `[attr=value]` / `[attr="value"]`, joined by
// descendant (space) and child (`>`) combinators. "svg:circle" names an SVG tag.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dom_mirror.hpp"

namespace ui::headless {

class Selector {
 public:
  // Throws std::invalid_argument on a selector outside the subset.
  explicit Selector(std::string_view text);
  bool matches(const MirrorNode& node) const;

 private:
  struct Compound {
    std::string tag;  // empty: any
    std::vector<std::string> classes;
    std::vector<std::pair<std::string, std::optional<std::string>>> attrs;
    bool child_of_previous = false;  // joined to the previous compound by '>'
  };
  static bool matches(const Compound& compound, const MirrorNode& node);
  bool matches_from(std::size_t index, const MirrorNode& node) const;

  std::vector<Compound> parts_;
};

// The elements below `scope` (not itself) that `selector` matches, in document order.
std::vector<const MirrorNode*> select_all(const MirrorNode& scope, std::string_view selector);

}  // namespace ui::headless

/*
 * Parses the selector text once into compounds, left to right, and marks each compound that a '>'
 * joined to the one before it. Nodes are matched right to left: the last compound must match the
 * node itself, and each earlier compound must match its parent (child) or some ancestor
 * (descendant), trying every ancestor before giving up. select_all parses a new Selector on each
 * call and walks the tree under the scope in pre-order, so matches come back in document order.
 * Malformed text throws std::invalid_argument through Reader::fail, and the message carries the
 * whole selector.
 */
#include "selector.hpp"

#include <cctype>
#include <stdexcept>

namespace ui::headless {
namespace {

bool name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool done() const { return at_ >= text_.size(); }
  char peek() const { return done() ? '\0' : text_[at_]; }
  char next() { return text_[at_++]; }
  bool skip_spaces() {
    const std::size_t from = at_;
    while (!done() && std::isspace(static_cast<unsigned char>(peek()))) ++at_;
    return at_ != from;
  }
  // Reads at least one name character or throws, so a bare '.' or '#' is rejected.
  std::string name() {
    const std::size_t from = at_;
    while (!done() && name_char(peek())) ++at_;
    if (at_ == from) fail();
    return std::string(text_.substr(from, at_ - from));
  }
  // Consumes the closing character too. There is no escaping, so a quoted value ends at its first
  // '"'.
  std::string until(char end) {
    const std::size_t from = at_;
    while (!done() && peek() != end) ++at_;
    if (done()) fail();
    std::string out(text_.substr(from, at_ - from));
    ++at_;
    return out;
  }
  [[noreturn]] void fail() const {
    throw std::invalid_argument("selector not understood: " + std::string(text_));
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

Selector::Selector(std::string_view text) {
  Reader in(text);
  in.skip_spaces();
  bool child = false;
  while (!in.done()) {
    Compound compound;
    compound.child_of_previous = child;
    bool universal = false;
    if (in.peek() == '*') {
      in.next();
      universal = true;
    } else if (name_char(in.peek())) {
      compound.tag = in.name();
    }
    for (;;) {
      const char c = in.peek();
      if (c == '#') {
        in.next();
        compound.attrs.emplace_back("id", in.name());
      } else if (c == '.') {
        in.next();
        compound.classes.push_back(in.name());
      } else if (c == '[') {
        in.next();
        std::string name = in.name();
        if (in.peek() == '=') {
          in.next();
          // A quoted value may hold spaces and any character but '"'; an unquoted one may hold
          // only name characters.
          std::string value = in.peek() == '"' ? (in.next(), in.until('"')) : in.name();
          if (in.next() != ']') in.fail();
          compound.attrs.emplace_back(std::move(name), std::move(value));
        } else {
          if (in.next() != ']') in.fail();
          compound.attrs.emplace_back(std::move(name), std::nullopt);
        }
      } else {
        break;
      }
    }
    // Besides rejecting text such as '!' or '+', this makes every pass of the outer loop consume
    // input; without it the loop would spin forever on a character no branch reads.
    if (!universal && compound.tag.empty() && compound.classes.empty() && compound.attrs.empty()) {
      in.fail();
    }
    parts_.push_back(std::move(compound));
    in.skip_spaces();
    child = false;
    if (in.peek() == '>') {
      in.next();
      in.skip_spaces();
      child = true;
      if (in.done()) in.fail();
    }
  }
  if (parts_.empty()) in.fail();
}

bool Selector::matches(const Compound& compound, const MirrorNode& node) {
  if (node.is_text) return false;
  if (!compound.tag.empty()) {
    // An SVG node answers to both forms, so "svg:circle" and "circle" both match it.
    const std::string tag = node.svg ? "svg:" + node.tag : node.tag;
    if (compound.tag != tag && compound.tag != node.tag) return false;
  }
  if (!compound.classes.empty()) {
    const std::string* cls = node.attr("class");
    if (cls == nullptr) return false;
    for (const std::string& wanted : compound.classes) {
      bool found = false;
      std::size_t at = 0;
      // Splits on single spaces only. For example, with class "node active" and wanted "active",
      // the token [0,4) fails and then [5,11) matches.
      while (at <= cls->size() && !found) {
        std::size_t end = cls->find(' ', at);
        if (end == std::string::npos) end = cls->size();
        found = cls->compare(at, end - at, wanted) == 0;
        at = end + 1;
      }
      if (!found) return false;
    }
  }
  for (const auto& [name, value] : compound.attrs) {
    const std::string* actual = node.attr(name);
    if (actual == nullptr || (value && *actual != *value)) return false;
  }
  return true;
}

// Descendant steps backtrack. For "a > b c", every ancestor of the node that matches b is tried in
// turn until one has a parent matching a.
bool Selector::matches_from(std::size_t index, const MirrorNode& node) const {
  if (!matches(parts_[index], node)) return false;
  if (index == 0) return true;
  if (parts_[index].child_of_previous) {
    return node.parent != nullptr && matches_from(index - 1, *node.parent);
  }
  for (const MirrorNode* up = node.parent; up != nullptr; up = up->parent) {
    if (matches_from(index - 1, *up)) return true;
  }
  return false;
}

bool Selector::matches(const MirrorNode& node) const {
  return matches_from(parts_.size() - 1, node);
}

std::vector<const MirrorNode*> select_all(const MirrorNode& scope, std::string_view selector) {
  const Selector matcher(selector);
  std::vector<const MirrorNode*> found;
  const auto walk = [&](const auto& self, const MirrorNode& node) -> void {
    for (const MirrorNode* child : node.children) {
      if (child->is_text) continue;
      if (matcher.matches(*child)) found.push_back(child);
      self(self, *child);
    }
  };
  walk(walk, scope);
  return found;
}

}  // namespace ui::headless

#pragma once
// The body of a card, one alternative per NodeKind and in the same order.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dialog_resource.hpp"
#include "node_kind.hpp"

namespace editor {

// Kept apart from the resource's own body records, whose names they share.
namespace content {

struct Enter {
  bool operator==(const Enter&) const = default;
};

struct Exit {
  bool operator==(const Exit&) const = default;
};

struct Say {
  std::vector<std::string> lines;
  bool operator==(const Say&) const = default;
};

struct RandomSay {
  std::vector<std::string> lines;
  bool operator==(const RandomSay&) const = default;
};

struct Script {
  std::string text;
  bool operator==(const Script&) const = default;
};

struct ScriptRes {
  std::string name;
  bool operator==(const ScriptRes&) const = default;
};

// One entry of `requires_` per choice, index by index beside `texts`; the list may be shorter.
struct Choose {
  std::vector<std::string> texts;
  std::vector<std::optional<common::DialogRequirement>> requires_;
  bool operator==(const Choose&) const = default;
};

}  // namespace content

using NodeContent = std::variant<content::Enter, content::Exit, content::Say, content::RandomSay,
                                 content::Script, content::ScriptRes, content::Choose>;

// The kind whose code is the alternative held.
inline NodeKind kind_of(const NodeContent& body) {
  return static_cast<NodeKind>(body.index());
}

}  // namespace editor

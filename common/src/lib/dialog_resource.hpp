#pragma once
// The records of one dialog resource. Plain values: no invariants are enforced here;
// soundness is decided by validation.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace common {

struct QuestFlag {
  std::string flag;
  bool value = false;
  bool operator==(const QuestFlag&) const = default;
};

struct QuestStage {
  std::int64_t quest_id = 0;
  std::int32_t stage = 0;
  bool operator==(const QuestStage&) const = default;
};

// Told apart by keys alone; tried in this order when reading.
using DialogRequirement = std::variant<QuestFlag, QuestStage>;

struct DialogChoice {
  std::string text;
  std::optional<std::int64_t> next;
  // `requires` is a keyword in C++20.
  std::optional<DialogRequirement> requires_;
  bool operator==(const DialogChoice&) const = default;
};

struct Say {
  std::vector<std::string> say;
  std::optional<std::int64_t> next;
  bool operator==(const Say&) const = default;
};

struct SayRandom {
  std::vector<std::string> random_say;
  std::optional<std::int64_t> next;
  bool operator==(const SayRandom&) const = default;
};

struct Choose {
  std::vector<DialogChoice> choose;
  bool operator==(const Choose&) const = default;
};

struct Script {
  std::string script;
  std::optional<std::int64_t> next;
  bool operator==(const Script&) const = default;
};

struct ScriptResource {
  std::string script_name;
  std::optional<std::int64_t> next;
  bool operator==(const ScriptResource&) const = default;
};

// Node body; the alternatives are in the order in which a reader tries them.
using DialogNodeData = std::variant<Say, SayRandom, Choose, Script, ScriptResource>;

struct NodeMeta {
  double x = 0.0;
  double y = 0.0;
  std::optional<double> width;
  std::optional<double> height;
  bool operator==(const NodeMeta&) const = default;
};

struct DialogNode {
  std::int64_t id = 0;
  DialogNodeData data;
  std::optional<NodeMeta> meta;
  bool operator==(const DialogNode&) const = default;
};

// End of the conversation in any `next`; a resource id of -1 means "not assigned yet".
inline constexpr std::int64_t kEndSentinel = -1;
inline constexpr std::int64_t kNoResourceId = -1;

struct DialogResource {
  std::int64_t id = kNoResourceId;
  std::int64_t entry_node_id = 0;
  std::vector<DialogNode> nodes;
  bool operator==(const DialogResource&) const = default;
};

// The first node in list order whose id equals `id`, or nullptr.
const DialogNode* get_node(const DialogResource& resource, std::int64_t id);

}  // namespace common

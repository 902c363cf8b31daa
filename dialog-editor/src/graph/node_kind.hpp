#pragma once
// What a card is and which of its ports a gesture or a line refers to.

#include <cstdint>
#include <string_view>

namespace editor {

// The codes are part of the model: they match the order of the NodeContent alternatives.
enum class NodeKind : std::uint8_t {
  Enter = 0,
  Exit = 1,
  Say = 2,
  RandomSay = 3,
  Script = 4,
  ScriptRes = 5,
  Choose = 6,
};

// "Enter", "Exit", "Say", "RandomSay", "Script", "ScriptRes", "Choose".
std::string_view node_kind_name(NodeKind kind);

// Only these kinds stand for nodes of a resource; Enter and Exit are synthetic.
bool is_content_kind(NodeKind kind);

enum class PortKind : std::uint8_t {
  Input = 0,
  Output = 1,
  ChoiceOutput = 2,
};

// "Input", "Output", "ChoiceOutput": the form log lines use.
std::string_view port_kind_name(PortKind kind);

}  // namespace editor

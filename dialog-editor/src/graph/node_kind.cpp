/*
 * Maps node and port kinds to their display names by code, and tells content kinds apart from the
 * synthetic Enter and Exit.
 */
#include "node_kind.hpp"

#include <array>

namespace editor {

namespace {

// Indexed by code.
constexpr std::array<std::string_view, 7> kNodeKindNames = {
    "Enter", "Exit", "Say", "RandomSay", "Script", "ScriptRes", "Choose"};
constexpr std::array<std::string_view, 3> kPortKindNames = {"Input", "Output", "ChoiceOutput"};

}  // namespace

std::string_view node_kind_name(NodeKind kind) {
  // at() throws std::out_of_range for a code outside the table instead of reading past it.
  return kNodeKindNames.at(static_cast<std::size_t>(kind));
}

bool is_content_kind(NodeKind kind) {
  return kind != NodeKind::Enter && kind != NodeKind::Exit;
}

std::string_view port_kind_name(PortKind kind) {
  return kPortKindNames.at(static_cast<std::size_t>(kind));
}

}  // namespace editor

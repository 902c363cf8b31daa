/*
 * Turns one test input line into a dialog answer or a menu choice, looking item names up in the
 * editor's MenuIds.
 */
#include "test_commands.hpp"

namespace editor::e2e {

namespace {

std::optional<std::string> menu_item_id(std::string_view name, const MenuIds& ids) {
  if (name == "new") return ids.new_file;
  if (name == "open") return ids.open;
  if (name == "save") return ids.save;
  if (name == "save-as") return ids.save_as;
  return std::nullopt;
}

}  // namespace

std::optional<TestCommand> parse_test_command(std::string_view line, const MenuIds& ids) {
  // Only the exact line cancel cancels; answer needs text after its space, so "answer " alone is
  // refused.
  if (line == "cancel") return AnswerDialog{std::nullopt};
  constexpr std::string_view kAnswer = "answer ";
  constexpr std::string_view kMenu = "menu ";
  if (line.starts_with(kAnswer) && line.size() > kAnswer.size()) {
    return AnswerDialog{std::string(line.substr(kAnswer.size()))};
  }
  // Names match exactly: "menu Save" or an unknown name falls through to nullopt.
  if (line.starts_with(kMenu)) {
    if (auto id = menu_item_id(line.substr(kMenu.size()), ids)) return ChooseMenuItem{*id};
  }
  return std::nullopt;
}

}  // namespace editor::e2e

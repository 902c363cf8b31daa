#pragma once
// The lines a test writes to the program's standard input, one command a line:
//   answer PATH     the next file dialog chooses PATH
//   cancel          the next file dialog is cancelled
//   menu ITEM       chooses File > ITEM, ITEM one of new, open, save, save-as
// Anything else is refused with a line on standard error.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "main/editor_window.hpp"

namespace editor::e2e {

struct AnswerDialog {
  std::optional<std::string> path;  // nothing: cancel
};
struct ChooseMenuItem {
  std::string id;  // the item's id in the editor's menu
};

using TestCommand = std::variant<AnswerDialog, ChooseMenuItem>;

std::optional<TestCommand> parse_test_command(std::string_view line, const MenuIds& ids);

}  // namespace editor::e2e

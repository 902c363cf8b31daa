#pragma once

#include "app_state.hpp"
#include "task.hpp"

namespace editor {

// Takes the receiving end out of `COMMAND_RECEIVER` and carries out each command to its end, in
// the order sent, until the channel ends.
ui::Task<> run_command_loop(AppState state);

}  // namespace editor

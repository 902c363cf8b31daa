#pragma once
// The program's own messages: one line at a time, flushed, so that the two streams keep the
// order in which things happened.

#include <string_view>

namespace editor {

void log_out(std::string_view line);
void log_err(std::string_view line);

}  // namespace editor

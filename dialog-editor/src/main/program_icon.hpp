#pragma once
// The program's icon among the assets shipped beside it: the page links it, the About box
// shows it.

namespace editor {

inline constexpr const char* kProgramIcon = "icons/icon.ico";

}  // namespace editor

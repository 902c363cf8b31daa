#pragma once
// Save and Save As: the canvas's last reported graph, validated and written; they never touch
// the canvas.

#include <filesystem>

#include "app_state.hpp"

namespace editor {

// To the current path, or to one asked for in the save dialog.
void save(const AppState& state);
// To `path`, which becomes the current path first.
void save_as(const AppState& state, std::filesystem::path path);

}  // namespace editor

#pragma once
// New and Open: replace the document, so the canvas rebuilds.

#include <filesystem>

#include "app_state.hpp"
#include "dialog_resource.hpp"

namespace editor {

void new_document(const AppState& state);
void open_document(const AppState& state, std::filesystem::path path,
                   common::DialogResource resource);

}  // namespace editor

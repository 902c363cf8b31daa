/*
 * Replaces the open document with a blank one or a loaded one by writing every state cell, then
 * raises the version so the canvas rebuilds.
 */
#include "document_commands.hpp"

#include "log_line.hpp"

namespace editor {

void new_document(const AppState& state) {
  state.resource_id.set(common::kNoResourceId);
  state.current_path.set(std::nullopt);
  state.graph_nodes.set({});
  state.resource.set(common::DialogResource{common::kNoResourceId, 0, {}});
  state.resource_version.set(state.resource_version.peek() + 1);
  state.error_message.set(std::nullopt);
  log_out("Created new blank DialogResource");
}

void open_document(const AppState& state, std::filesystem::path path,
                   common::DialogResource resource) {
  // Here the error is cleared first, while new_document clears it last; both end with no banner.
  state.error_message.set(std::nullopt);
  state.resource_id.set(resource.id);
  state.current_path.set(std::move(path));
  state.graph_nodes.set({});
  state.resource.set(std::move(resource));
  state.resource_version.set(state.resource_version.peek() + 1);
  log_out("Opened DialogResource");
}

}  // namespace editor

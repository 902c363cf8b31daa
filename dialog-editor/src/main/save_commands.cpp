/*
 * Carries out Save and Save As on the shared AppState. Both copy the last reported graph and
 * refuse an empty one. They then hand a target path to build_validate_write, which converts,
 * validates and writes the graph, then updates resource_id and error_message. SaveWords holds the
 * text that differs between the two commands, so one shared path logs each command in its own
 * words.
 */
#include "save_commands.hpp"

#include <fmt/format.h>

#include "entry_hint.hpp"
#include "first_real_node.hpp"
#include "graph_to_resource.hpp"
#include "log_line.hpp"
#include "resource_file_dialogs.hpp"
#include "save_dialog_resource.hpp"
#include "validate_resource.hpp"

namespace editor {

namespace {

// What tells a Save's lines from a Save As's.
struct SaveWords {
  const char* prefix;   // "Save: " or "SaveAs: "
  const char* aborted;  // the refusal's first line ends with it
  bool logs_build;      // Save alone announces the build
};

// Only Save logs the build step, so Save As output goes straight from the node count to writing.
constexpr SaveWords kSaveWords{"Save: ", "Save aborted.", true};
constexpr SaveWords kSaveAsWords{"SaveAs: ", "Save As aborted.", false};

void log_progress(const SaveWords& words, std::string_view text) {
  log_out(std::string(words.prefix) + std::string(text));
}

void log_graph_size(const SaveWords& words, const CardList& graph) {
  log_progress(words, fmt::format("Graph has {} nodes", graph.size()));
}

// The failure goes both to stderr and to error_message, which drives the banner. A successful
// write clears error_message again.
void show_failure(const AppState& state, std::string text) {
  log_err(text);
  state.error_message.set(std::move(text));
}

// A validation refusal returns before anything is written and logs no Complete line. A write,
// whether it succeeds or fails, is followed by Complete.
void build_validate_write(const AppState& state, const SaveWords& words, const CardList& graph,
                          const std::filesystem::path& target) {
  if (words.logs_build) log_progress(words, "Building dialog resource from graph...");
  const std::int64_t document_id = state.resource_id.peek();
  common::DialogResource resource = graph_to_resource(graph, entry_hint(graph));
  // A document whose id is 0 is saved as one without an id, and gets a new one.
  if (document_id > 0) resource.id = document_id;

  if (auto valid = validate_resource(resource); !valid) {
    show_failure(state, fmt::format("Dialog validation failed. {}\n{}", words.aborted,
                                    valid.error().message));
    return;
  }

  log_progress(words, "Writing to disk...");
  if (auto saved = save_dialog_resource(target, resource); !saved) {
    show_failure(state, "Save failed: " + saved.error().message);
  } else {
    log_out("Saved to " + target.string());
    // The written id may be newly assigned by save_dialog_resource, and it becomes the document's,
    // so later saves reuse it.
    state.resource_id.set(resource.id);
    state.error_message.set(std::nullopt);
  }
  log_progress(words, "Complete.");
}

}  // namespace

void save(const AppState& state) {
  log_progress(kSaveWords, "Starting save process...");
  // Copied here, so edits made on the canvas after this point do not change what is written.
  const CardList graph = state.graph_nodes.peek();
  std::optional<std::filesystem::path> target = state.current_path.peek();
  log_graph_size(kSaveWords, graph);
  if (const GraphNode* first = first_real_node(graph)) {
    log_progress(kSaveWords, fmt::format("First real node original_id={}, title={}",
                                         first->original_id, first->title));
  }
  // Checked only after the logging, so an empty graph still reports "Graph has 0 nodes".
  if (graph.empty()) {
    log_err("Cannot save: graph is empty");
    return;
  }

  if (target) {
    log_progress(kSaveWords, "Using existing path: " + target->string());
  } else {
    log_progress(kSaveWords, "No path set, showing Save As dialog...");
    target = ask_path_to_save();
    if (!target) {
      log_err("Save cancelled - no path selected");
      return;
    }
    log_progress(kSaveWords, "User selected path: " + target->string());
    // Kept even when the save then fails.
    state.current_path.set(target);
  }
  build_validate_write(state, kSaveWords, graph, *target);
}

void save_as(const AppState& state, std::filesystem::path path) {
  log_progress(kSaveAsWords, "Starting with path: " + path.string());
  // Set before the empty check, so even a refused Save As redirects later Saves.
  state.current_path.set(path);
  const CardList graph = state.graph_nodes.peek();
  log_graph_size(kSaveAsWords, graph);
  if (graph.empty()) {
    log_err("Cannot save: graph is empty");
    return;
  }
  build_validate_write(state, kSaveAsWords, graph, path);
}

}  // namespace editor

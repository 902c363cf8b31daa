/*
 * Renders the root component: the head links, an error banner while a message is set, and the
 * canvas fed from the shared state. The state is created by a hook that also spawns the command
 * loop on it. The canvas reports graph edits back through a callback, which logs them and stores
 * them in graph_nodes.
 */
#include "app.hpp"

#include <fmt/format.h>

#include "app_head_links.hpp"
#include "app_state.hpp"
#include "components/canvas/component/canvas.hpp"
#include "first_real_node.hpp"
#include "hooks.hpp"
#include "log_line.hpp"
#include "run_command_loop.hpp"
#include "ui.hpp"

namespace editor {

namespace {

constexpr const char* kBannerStyle =
    "position: fixed; top: 10px; left: 10px; z-index: 2000; background: #7f1d1d; color: white; "
    "padding: 10px; border-radius: 6px; max-width: 900px; white-space: pre-wrap;";

AppState use_app_state() {
  return ui::use_hook([] {
    AppState state;
    ui::spawn(run_command_loop(state));
    return state;
  });
}

ui::Callback<CardList> graph_changed_handler(ui::Signal<CardList> graph) {
  return [graph](CardList nodes) {
    log_out(fmt::format("App: on_graph_changed called with {} nodes", nodes.size()));
    // Logged only when some card has a resource id; synthetic cards and new cards are skipped.
    if (const GraphNode* first = first_real_node(nodes)) {
      log_out(fmt::format("App: First real node original_id={}, title={}", first->original_id,
                          first->title));
    }
    // Not read by the render: storing it renders nothing. The list shares its cards with the
    // canvas, and the canvas's later edits copy what they change.
    graph.set(std::move(nodes));
  };
}

}  // namespace

ui::Element App() {
  const AppState state = use_app_state();
  const std::optional<std::string>& error = state.error_message.get();
  CanvasProps canvas{state.resource.get(), graph_changed_handler(state.graph_nodes),
                     state.resource_version.get()};
  return ui::fragment(
      app_head_links(),
      ui::when(error.has_value(), [&] { return ui::html::div().style(kBannerStyle)(*error); }),
      ui::component(&Canvas, std::move(canvas)));
}

}  // namespace editor

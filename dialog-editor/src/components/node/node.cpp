/*
 * Builds a canvas card from its props. The outer div handles selection and the card's context
 * menu. Children are added by kind: the input port unless Enter, the title bar always, the content
 * form and resize handle unless Enter or Exit, and the output port unless Exit or Choose. Choose
 * cards link through the per-choice ports of their rows instead. Each child stops its own presses,
 * so a gesture on a port, the bar or the form reaches only its own handler.
 */
#include "node.hpp"

#include <fmt/format.h>

#include <iostream>

#include "node_body.hpp"
#include "node_style.hpp"

namespace editor {
namespace {

using namespace ui::html;

// Script and ScriptRes share one title style, and the return after the switch covers a value
// outside the listed enumerators.
const char* title_class(NodeKind kind) {
  switch (kind) {
    case NodeKind::Enter:
      return "node-title node-title-enter";
    case NodeKind::Exit:
      return "node-title node-title-exit";
    case NodeKind::Say:
      return "node-title node-title-say";
    case NodeKind::RandomSay:
      return "node-title node-title-randomsay";
    case NodeKind::Script:
    case NodeKind::ScriptRes:
      return "node-title node-title-script";
    case NodeKind::Choose:
      return "node-title node-title-choose";
  }
  return "node-title";
}

// Enter and Exit get neither a content form nor a resize handle.
bool has_content(NodeKind kind) {
  return kind != NodeKind::Enter && kind != NodeKind::Exit;
}

ui::Element input_port(const NodeProps& props) {
  return div()
      .cls("node-input-port")
      .on_mouse_down([id = props.id, cb = props.handlers.on_input_drag_start](ui::Event& event) {
        event.stop_propagation();
        std::cout << fmt::format("node {}: input port mouse down\n", id);
        // Always slot 0, since a card has a single input port.
        cb(0, event.client_x, event.client_y);
      })
      .on_mouse_up([cb = props.handlers.on_input_mouse_up](ui::Event& event) {
        event.stop_propagation();
        // Passes the release position, so the handler gets where the pointer was let go.
        cb(0, event.client_x, event.client_y);
      })
      .on_context_menu([cb = props.handlers.on_input_context_menu](ui::Event& event) {
        event.stop_propagation();
        // Suppresses the engine's default context menu for the port.
        event.prevent_default();
        cb(0, event.client_x, event.client_y);
      });
}

// Only the card-level output; the Choose choices have their own ports in their rows.
ui::Element output_port(const NodeProps& props) {
  return div()
      .cls("node-output-port")
      .on_mouse_down([id = props.id, cb = props.handlers.on_output_drag_start](ui::Event& event) {
        event.stop_propagation();
        // Unlike the input port's press, this one also prevents the default action, so pressing
        // the output starts no text selection.
        event.prevent_default();
        std::cout << fmt::format("node {}: output port mouse down\n", id);
        cb(0, event.client_x, event.client_y);
      })
      .on_context_menu([cb = props.handlers.on_output_context_menu](ui::Event& event) {
        event.stop_propagation();
        event.prevent_default();
        cb(0, event.client_x, event.client_y);
      });
}

// Pressing the bar starts a card drag with the press's client position.
ui::Element title_bar(const NodeProps& props) {
  return div()
      .cls(title_class(props.kind))
      .on_mouse_down([cb = props.handlers.on_drag_start](ui::Event& event) {
        // Keeps the press from also reaching the canvas while the card drag starts.
        event.stop_propagation();
        cb(event.client_x, event.client_y);
      })
      // The bar is an HTML drag source only so that the engine starts no text selection on its
      // press (see node.css); the drag itself never happens: the card moves by the mouse.
      .on_drag_start([](ui::Event& event) {
        event.stop_propagation();
        event.prevent_default();
      })(props.title);
}

// Presses inside the form never start a pan; the click that follows still selects the card.
ui::Element content_area(const NodeProps& props) {
  return div().cls("node-content").on_mouse_down([](ui::Event& event) {
    event.stop_propagation();
  })(node_body(props));
}

// The press starts a resize with the client position and goes no further.
ui::Element resize_handle(const NodeProps& props) {
  return div()
      .cls("node-resize-handle")
      .attr("title", "Drag to resize")
      .on_mouse_down([cb = props.handlers.on_resize_start](ui::Event& event) {
        event.stop_propagation();
        // Keeps the resize press from selecting text.
        event.prevent_default();
        cb(event.client_x, event.client_y);
      });
}

}  // namespace

// The selected flag only adds the node-selected class; the position and explicit size come from
// node_style.
ui::Element Node(const NodeProps& props) {
  const NodeKind kind = props.kind;
  return div()
      .cls(props.selected ? "node node-selected" : "node")
      .style(node_style(props.x, props.y, props.width, props.height))
      .on_click([cb = props.handlers.on_select](ui::Event& event) {
        // The click selects the card and does not reach the elements around it.
        event.stop_propagation();
        cb();
      })
      .on_context_menu([cb = props.handlers.on_context_menu](ui::Event& event) {
        event.stop_propagation();
        // Suppresses the engine's menu so the card's own context menu can be shown at the reported
        // client position.
        event.prevent_default();
        cb(event.client_x, event.client_y);
      })(ui::when(kind != NodeKind::Enter, [&] { return input_port(props); }), title_bar(props),
         ui::when(has_content(kind), [&] { return content_area(props); }),
         ui::when(kind != NodeKind::Exit && kind != NodeKind::Choose,
                  [&] { return output_port(props); }),
         ui::when(has_content(kind), [&] { return resize_handle(props); }));
}

}  // namespace editor

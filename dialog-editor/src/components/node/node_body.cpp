/*
 * Picks the editor form for a card from its content alternative. Say and RandomSay show a counted
 * list of line rows with an add button, Script a text area, ScriptRes a name field, Choose up to
 * kMaxChoices choice rows, and Enter and Exit nothing. Every edit goes out through the card's
 * handlers, and each row receives its index and the handlers it needs.
 */
#include "node_body.hpp"

#include <fmt/format.h>

#include <variant>
#include <vector>

#include "canvas_shortcuts.hpp"
#include "choice_row.hpp"
#include "line_row.hpp"

namespace editor {
namespace {

using namespace ui::html;

// Add buttons keep their click, so adding an entry does not also select the card.
ui::Element add_button(const char* label, const ui::Callback<>& on_add_line) {
  // The handler holds its own copy of the callback.
  return button().cls("node-add-button").on_click([on_add_line](ui::Event& event) {
    event.stop_propagation();
    on_add_line();
  })(label);
}

// The header is a plain text div, for example "Lines (3)" for three lines.
ui::Element header(std::string text) {
  return div().cls("node-content-header")(std::move(text));
}

// Row is called with the index, the text and copies of on_remove_line and on_line_change, which
// matches the signature of say_line_row and random_say_line_row.
template <class Row>
ui::Element line_rows(const std::vector<std::string>& lines, const NodeProps& props, Row row) {
  std::vector<ui::Element> rows;
  rows.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    rows.push_back(row(i, lines[i], props.handlers.on_remove_line, props.handlers.on_line_change));
  }
  // The rows become one element that holds the whole list.
  return ui::Element(std::move(rows));
}

// The script text area and the script name field report every edit whole.
ui::Element script_field(ui::Tag field, const NodeProps& props) {
  // The same key filter as the rows keeps editing keys off the canvas while the field keeps the
  // keystroke.
  return field.on_key_down(&stop_canvas_shortcuts)
      .on_input([on_script_change = props.handlers.on_script_change](ui::Event& event) {
        on_script_change(event.value);
      });
}

// Holds props by reference, so a BodyOf must not outlive the props it was built from; node_body
// uses it only during the visit.
struct BodyOf {
  const NodeProps& props;

  // Nothing is drawn here; Node adds no content area for these kinds anyway.
  ui::Element operator()(const content::Enter&) const { return ui::none(); }
  ui::Element operator()(const content::Exit&) const { return ui::none(); }

  ui::Element operator()(const content::Say& say) const {
    return div().cls("node-say-content")(header(fmt::format("Lines ({})", say.lines.size())),
                                         line_rows(say.lines, props, &say_line_row),
                                         add_button("+ Add Line", props.handlers.on_add_line));
  }

  ui::Element operator()(const content::RandomSay& random) const {
    return div().cls("node-randomsay-content")(
        header(fmt::format("Random Lines ({})", random.lines.size())),
        line_rows(random.lines, props, &random_say_line_row),
        add_button("+ Add Line", props.handlers.on_add_line));
  }

  ui::Element operator()(const content::Script& script) const {
    // Built first as a Tag and then moved into script_field, which adds the key filter and the
    // input handler.
    ui::Tag area = textarea();
    area.cls("node-code-area").attr("placeholder", "-- Enter Lua script...").value(script.text);
    return div().cls("node-script-content")(script_field(std::move(area), props));
  }

  ui::Element operator()(const content::ScriptRes& res) const {
    ui::Tag field = input();
    field.cls("node-input-single")
        .attr("type", "text")
        .attr("placeholder", "script_name")
        .value(res.name);
    return div().cls("node-script-content")(header("Script Resource"),
                                            script_field(std::move(field), props));
  }

  // Choose rows reuse on_remove_line and on_line_change, so one pair of handlers serves both line
  // indexes and choice indexes.
  ui::Element operator()(const content::Choose& choose) const {
    std::vector<ui::Element> rows;
    rows.reserve(choose.texts.size());
    for (std::size_t i = 0; i < choose.texts.size(); ++i) {
      rows.push_back(choice_row(i, choose.texts[i], props.handlers.on_choice_drag_start,
                                props.handlers.on_remove_line, props.handlers.on_line_change,
                                props.handlers.on_choice_context_menu));
    }
    // With 6 choices the header reads "Choices (6/6)" and the add button is left out; with 5 it
    // reads "Choices (5/6)" and the button is shown.
    return div().cls("node-choose-content")(
        header(fmt::format("Choices ({}/{})", choose.texts.size(), kMaxChoices)),
        ui::Element(std::move(rows)), ui::when(choose.texts.size() < kMaxChoices, [&] {
          return add_button("+ Add Choice", props.handlers.on_add_line);
        }));
  }
};

}  // namespace

// Dispatches on the content alternative, not on props.kind.
ui::Element node_body(const NodeProps& props) {
  return std::visit(BodyOf{props}, props.content);
}

}  // namespace editor

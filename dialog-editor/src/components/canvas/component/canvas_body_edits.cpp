/*
 * Edits card bodies: it adds, removes and rewrites text lines of say, random-say and choose cards,
 * and sets the text of script cards. Every edit goes through edit_cards, which visits the content
 * of each card with the graph id and tells the parent once if any visit reported a change. Content
 * kinds a visitor does not name return false and are left untouched, so an edit sent to the wrong
 * kind never sends a report.
 */
#include <variant>

#include "canvas_actions.hpp"

namespace editor {
namespace {

// A choose card holds at most this many choices, and add_line refuses to add more.
constexpr std::size_t kMaxChoices = 6;

// Merges lambdas into one visitor for std::visit; the generic auto& lambda catches every content
// kind not named.
template <class... Fs>
struct Overload : Fs... {
  using Fs::operator()...;
};

// Applies `edit(card) -> bool changed` to every card with graph id `id`; reports once when
// any changed.
template <class F>
void edit_cards(CanvasContext& canvas, std::uint64_t id, F&& edit) {
  bool changed = false;
  canvas.cells.canvas_nodes.update_cards(id, [&](GraphNode& node) {
    if (edit(node)) changed = true;
  });
  if (changed) notify_graph_changed(canvas);
}

// An index at or past the end is ignored.
template <class T>
void erase_at(std::vector<T>& list, std::size_t index) {
  if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

void add_line(CanvasContext& canvas, std::uint64_t id) {
  edit_cards(canvas, id, [](GraphNode& node) {
    return std::visit(Overload{
                          [](content::Say& say) {
                            say.lines.emplace_back();
                            return true;
                          },
                          [](content::RandomSay& say) {
                            say.lines.emplace_back();
                            return true;
                          },
                          [&](content::Choose& choose) {
                            if (choose.texts.size() >= kMaxChoices) return false;
                            choose.texts.emplace_back();
                            choose.requires_.emplace_back();
                            node.choice_outputs.emplace_back();
                            return true;
                          },
                          [](auto&) { return false; },
                      },
                      node.content);
  });
}

// Only the text list's length is checked for the index. The requirement and output lists are then
// erased at the same index, and erase_at skips any list that is shorter.
void remove_line(CanvasContext& canvas, std::uint64_t id, std::size_t index) {
  edit_cards(canvas, id, [index](GraphNode& node) {
    auto remove_from = [index](std::vector<std::string>& lines) {
      if (index >= lines.size()) return false;
      erase_at(lines, index);
      return true;
    };
    return std::visit(Overload{
                          [&](content::Say& say) { return remove_from(say.lines); },
                          [&](content::RandomSay& say) { return remove_from(say.lines); },
                          [&](content::Choose& choose) {
                            if (index >= choose.texts.size()) return false;
                            erase_at(choose.texts, index);
                            erase_at(choose.requires_, index);
                            // Dropping the output slot drops that choice's link, and later choices
                            // move down one. For example, removing index 1 of 3 moves choice 2 to
                            // index 1.
                            erase_at(node.choice_outputs, index);
                            return true;
                          },
                          [](auto&) { return false; },
                      },
                      node.content);
  });
}

// The same text becomes a script's source or a script resource's name. A change is reported even
// when the text is unchanged.
void set_script_text(CanvasContext& canvas, std::uint64_t id, const std::string& text) {
  edit_cards(canvas, id, [&](GraphNode& node) {
    return std::visit(Overload{
                          [&](content::Script& script) {
                            script.text = text;
                            return true;
                          },
                          [&](content::ScriptRes& script) {
                            script.name = text;
                            return true;
                          },
                          [](auto&) { return false; },
                      },
                      node.content);
  });
}

// On a choose card the index picks a choice text, and its requirement and output stay as they are.
// An index past the end changes nothing and sends no report.
void set_line_text(CanvasContext& canvas, std::uint64_t id, std::size_t index,
                   const std::string& text) {
  edit_cards(canvas, id, [&](GraphNode& node) {
    auto set_in = [&](std::vector<std::string>& lines) {
      if (index >= lines.size()) return false;
      lines[index] = text;
      return true;
    };
    return std::visit(Overload{
                          [&](content::Say& say) { return set_in(say.lines); },
                          [&](content::RandomSay& say) { return set_in(say.lines); },
                          [&](content::Choose& choose) { return set_in(choose.texts); },
                          [](auto&) { return false; },
                      },
                      node.content);
  });
}

}  // namespace editor

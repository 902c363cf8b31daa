/*
 * Turns a dialog resource into TOML text in one fixed order: the root's id and entry_node_id, then
 * one [[nodes]] block per node with its id, its body keys, and optional choice, requirement and
 * meta tables. A single ResourceWriter appends everything to one string through line and header,
 * so the order of calls is the order of the text. Root keys always come first, so they are never
 * taken into a table header. Strings go through toml_basic_string and floats through toml_float.
 */
#include "toml_writer.hpp"

#include <string_view>
#include <variant>

#include "float_text.hpp"
#include "toml_string.hpp"

namespace common {

namespace {

// Lists of texts: one item inline, two or more one per line with a trailing comma.
std::string text_list(const std::vector<std::string>& items) {
  // An empty list stays `[]`; e.g. {"a"} gives `["a"]`, and {"a","b"} gives `[`, then `    "a",`
  // and `    "b",` on lines of their own, then `]`.
  if (items.empty()) return "[]";
  if (items.size() == 1) return "[" + toml_basic_string(items.front()) + "]";
  std::string text = "[\n";
  for (const std::string& item : items) {
    text += "    ";
    text += toml_basic_string(item);
    text += ",\n";
  }
  text += "]";
  return text;
}

class ResourceWriter {
 public:
  std::string write(const DialogResource& resource) {
    integer("id", resource.id);
    integer("entry_node_id", resource.entry_node_id);
    // With no nodes there is no [[nodes]] table to carry the key, so it is written as an empty
    // array instead.
    if (resource.nodes.empty()) line("nodes", "[]");
    for (const DialogNode& node : resource.nodes) write_node(node);
    // The buffer is moved out, so a writer yields one document; dialog_resource_to_toml makes a
    // fresh writer for each call.
    return std::move(out_);
  }

 private:
  void write_node(const DialogNode& node) {
    header("[[nodes]]");
    integer("id", node.id);
    // Picks the write_body overload for the body's alternative. Meta is written last so that its
    // [nodes.meta] header comes after any choice tables and attaches to this same [[nodes]]
    // element.
    std::visit([this](const auto& body) { write_body(body); }, node.data);
    if (node.meta) write_meta(*node.meta);
  }

  void write_body(const Say& body) { linked_body("say", text_list(body.say), body.next); }
  void write_body(const SayRandom& body) {
    linked_body("random_say", text_list(body.random_say), body.next);
  }
  void write_body(const Script& body) {
    linked_body("script", toml_basic_string(body.script), body.next);
  }
  void write_body(const ScriptResource& body) {
    linked_body("script_name", toml_basic_string(body.script_name), body.next);
  }
  void write_body(const Choose& body) {
    // Without choices there is no array of tables to write, only an empty value.
    if (body.choose.empty()) line("choose", "[]");
    for (const DialogChoice& choice : body.choose) write_choice(choice);
  }

  void write_choice(const DialogChoice& choice) {
    // Each choice opens a new element of the current node's choose array; its requires table
    // follows at once so it attaches to this choice.
    header("[[nodes.choose]]");
    line("text", toml_basic_string(choice.text));
    optional_next(choice.next);
    if (choice.requires_) {
      header("[nodes.choose.requires]");
      std::visit([this](const auto& requirement) { write_requirement(requirement); },
                 *choice.requires_);
    }
  }

  void write_requirement(const QuestFlag& requirement) {
    line("flag", toml_basic_string(requirement.flag));
    // Booleans are spelled as the TOML literals.
    line("value", requirement.value ? "true" : "false");
  }
  void write_requirement(const QuestStage& requirement) {
    integer("quest_id", requirement.quest_id);
    integer("stage", requirement.stage);
  }

  void write_meta(const NodeMeta& meta) {
    header("[nodes.meta]");
    // x and y are always written; width and height only when present.
    line("x", toml_float(meta.x));
    line("y", toml_float(meta.y));
    if (meta.width) line("width", toml_float(*meta.width));
    if (meta.height) line("height", toml_float(*meta.height));
  }

  // Every body but a choice list is its own key followed by the node's link.
  void linked_body(std::string_view key, std::string_view value,
                   const std::optional<std::int64_t>& next) {
    line(key, value);
    optional_next(next);
  }
  void optional_next(const std::optional<std::int64_t>& next) {
    if (next) integer("next", *next);
  }
  void integer(std::string_view key, std::int64_t value) { line(key, std::to_string(value)); }

  // Every header follows one empty line; the root always has lines of its own before it.
  void header(std::string_view name) {
    out_ += '\n';
    out_ += name;
    out_ += '\n';
  }

  // Nothing is escaped here: callers pass bare keys and values already in TOML form.
  void line(std::string_view key, std::string_view value) {
    out_ += key;
    out_ += " = ";
    out_ += value;
    out_ += '\n';
  }

  std::string out_;
};

}  // namespace

std::string dialog_resource_to_toml(const DialogResource& resource) {
  return ResourceWriter{}.write(resource);
}

}  // namespace common

/*
 * Reads an untagged node body or requirement out of a TOML table by trying each variant against
 * the keys present. Small readers each return an empty optional on any mismatch, which makes the
 * caller move on to the next variant. The only shared input is the `next` link, read once and
 * reused by every variant that carries one.
 */
#include "node_body.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace common {

namespace {

// An absent `next` is an unconnected port; one of any other kind than integer fails every
// variant that has a `next`.
struct NextLink {
  // The default, usable with no value, is what an absent `next` yields.
  bool usable = true;
  std::optional<std::int64_t> value;
};

NextLink read_next(const toml::table& table) {
  const toml::node* next = table.get("next");
  if (next == nullptr) return {};
  if (const auto* integer = next->as_integer()) return {true, integer->get()};
  return {false, std::nullopt};
}

bool all_strings(const toml::array& array) {
  for (const auto& item : array) {
    if (!item.is_string()) return false;
  }
  return true;
}

std::optional<std::vector<std::string>> read_lines(const toml::node* value) {
  const toml::array* array = value == nullptr ? nullptr : value->as_array();
  // Any non-string element rejects the whole array, so `say = ["a", 1]` is no Say, and the next
  // variant is tried.
  if (array == nullptr || !all_strings(*array)) return std::nullopt;
  std::vector<std::string> lines;
  lines.reserve(array->size());
  for (const auto& item : *array) lines.push_back(item.as_string()->get());
  return lines;
}

std::optional<std::string> read_text(const toml::table& table, std::string_view key) {
  const auto* text = table.get_as<std::string>(key);
  if (text == nullptr) return std::nullopt;
  return text->get();
}

std::optional<DialogChoice> read_choice_table(const toml::table& table) {
  std::optional<std::string> text = read_text(table, "text");
  if (!text) return std::nullopt;
  DialogChoice choice{std::move(*text), std::nullopt, std::nullopt};
  const NextLink next = read_next(table);
  // A choice table whose `next` is not an integer is no choice, and that fails the whole `choose`
  // list.
  if (!next.usable) return std::nullopt;
  choice.next = next.value;
  if (const toml::node* requirement = table.get("requires")) {
    // A `requires` key that is present must hold a recognisable requirement; otherwise the choice
    // fails rather than losing its requirement.
    choice.requires_ = recognise_requirement(*requirement);
    if (!choice.requires_) return std::nullopt;
  }
  return choice;
}

// [text, next] or [text, next, requirement].
std::optional<DialogChoice> read_choice_array(const toml::array& array) {
  // The array form must carry an integer `next`, so only the table form can leave a choice
  // unconnected.
  if (array.size() < 2 || array.size() > 3) return std::nullopt;
  const auto* text = array[0].as_string();
  const auto* next = array[1].as_integer();
  if (text == nullptr || next == nullptr) return std::nullopt;
  DialogChoice choice{text->get(), next->get(), std::nullopt};
  if (array.size() == 3) {
    choice.requires_ = recognise_requirement(array[2]);
    if (!choice.requires_) return std::nullopt;
  }
  return choice;
}

// A date-time stands for a table without `text`, so it is no choice either.
std::optional<DialogChoice> read_choice(const toml::node& item) {
  if (const auto* table = item.as_table()) return read_choice_table(*table);
  if (const auto* array = item.as_array()) return read_choice_array(*array);
  return std::nullopt;
}

std::optional<std::vector<DialogChoice>> read_choices(const toml::node* value) {
  const toml::array* array = value == nullptr ? nullptr : value->as_array();
  if (array == nullptr) return std::nullopt;
  std::vector<DialogChoice> choices;
  choices.reserve(array->size());
  for (const auto& item : *array) {
    std::optional<DialogChoice> choice = read_choice(item);
    // One unreadable item fails the whole list, so the node is then not a Choose.
    if (!choice) return std::nullopt;
    choices.push_back(std::move(*choice));
  }
  return choices;
}

}  // namespace

std::optional<DialogRequirement> recognise_requirement(const toml::node& value) {
  const toml::table* table = value.as_table();
  if (table == nullptr) return std::nullopt;

  const auto* flag = table->get_as<std::string>("flag");
  const auto* flag_value = table->get_as<bool>("value");
  // QuestFlag is tried first: a table with `flag`, `value`, `quest_id` and `stage` becomes a
  // QuestFlag.
  if (flag != nullptr && flag_value != nullptr) return QuestFlag{flag->get(), flag_value->get()};

  const auto* quest_id = table->get_as<std::int64_t>("quest_id");
  const auto* stage = table->get_as<std::int64_t>("stage");
  if (quest_id == nullptr || stage == nullptr) return std::nullopt;
  // A stage outside 32 bits, such as 3000000000, is rejected rather than truncated.
  if (stage->get() < std::numeric_limits<std::int32_t>::min() ||
      stage->get() > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return QuestStage{quest_id->get(), static_cast<std::int32_t>(stage->get())};
}

std::optional<DialogNodeData> recognise_node_body(const toml::table& node) {
  const NextLink next = read_next(node);
  // A `next` that is not an integer rules out Say, SayRandom, Script and ScriptResource, leaving
  // only Choose.
  if (next.usable) {
    // `say` is tried before `random_say`, so a table with both becomes a Say.
    if (auto lines = read_lines(node.get("say"))) return Say{std::move(*lines), next.value};
    if (auto lines = read_lines(node.get("random_say"))) {
      return SayRandom{std::move(*lines), next.value};
    }
  }
  // `Choose` has no `next`: whatever stands there is dropped.
  if (auto choices = read_choices(node.get("choose"))) return Choose{std::move(*choices)};
  if (next.usable) {
    if (auto script = read_text(node, "script")) return Script{std::move(*script), next.value};
    if (auto name = read_text(node, "script_name")) {
      return ScriptResource{std::move(*name), next.value};
    }
  }
  return std::nullopt;
}

}  // namespace common

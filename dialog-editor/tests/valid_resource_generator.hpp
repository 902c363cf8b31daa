/*
 * Makes random dialog resources from a seeded mt19937, so a seed always gives back the same
 * sequence. next picks a node count and draws the distinct ids into ids_ before building any body,
 * because link() takes its targets from ids_. About one resource in four gets kNoResourceId; the
 * others get an id from 0 to 99.
 */
#pragma once
// Random resources that pass validation: unique non-negative ids, an existing entry, and links
// that are absent, the end sentinel, or an existing id.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "dialog_resource.hpp"

namespace editor::testing_support {

class ValidResourceGenerator {
 public:
  explicit ValidResourceGenerator(std::uint32_t seed) : random_(seed) {}

  common::DialogResource next(std::size_t max_nodes) {
    // max_nodes must be at least 1, or the range passed to pick would have low above high.
    const std::size_t count = pick(1, max_nodes);
    ids_ = distinct_ids(count);
    common::DialogResource resource;
    resource.id = pick(0, 3) == 0 ? common::kNoResourceId : static_cast<std::int64_t>(pick(0, 99));
    resource.entry_node_id = ids_[pick(0, count - 1)];
    for (std::int64_t id : ids_) resource.nodes.push_back({id, body(), meta()});
    return resource;
  }

 private:
  std::size_t pick(std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(random_);
  }

  std::vector<std::int64_t> distinct_ids(std::size_t count) {
    std::unordered_set<std::int64_t> seen;
    std::vector<std::int64_t> ids;
    while (ids.size() < count) {
      // Drawing from 0..3*count keeps collisions rare, so the loop ends quickly. About one draw in
      // 21 is instead replaced by a value within 2 of the int64 maximum, to cover extreme ids.
      std::int64_t id = static_cast<std::int64_t>(pick(0, 3 * count));
      if (pick(0, 20) == 0) id = std::numeric_limits<std::int64_t>::max() - pick(0, 2);
      // A duplicate is dropped and drawn again, so the ids stay unique.
      if (seen.insert(id).second) ids.push_back(id);
    }
    return ids;
  }

  std::optional<std::int64_t> link() {
    // Half of all links point at an existing id, a quarter are absent and a quarter are the end
    // sentinel.
    switch (pick(0, 3)) {
      case 0:
        return std::nullopt;
      case 1:
        return common::kEndSentinel;
      default:
        return ids_[pick(0, ids_.size() - 1)];
    }
  }

  std::string text() { return "t" + std::to_string(pick(0, 1000)); }

  std::vector<std::string> lines() {
    std::vector<std::string> result(pick(0, 3));
    for (auto& line : result) line = text();
    return result;
  }

  std::optional<common::DialogRequirement> requirement() {
    switch (pick(0, 2)) {
      case 0:
        return std::nullopt;
      case 1:
        return common::QuestFlag{text(), pick(0, 1) == 1};
      default:
        return common::QuestStage{static_cast<std::int64_t>(pick(0, 50)),
                                  static_cast<std::int32_t>(pick(0, 10))};
    }
  }

  common::DialogNodeData body() {
    switch (pick(0, 4)) {
      case 0:
        return common::Say{lines(), link()};
      case 1:
        return common::SayRandom{lines(), link()};
      case 2: {
        // From 0 to 7 choices, so lists longer than six are produced as well.
        std::vector<common::DialogChoice> choices(pick(0, 7));
        for (auto& choice : choices) choice = {text(), link(), requirement()};
        return common::Choose{std::move(choices)};
      }
      case 3:
        return common::Script{text(), link()};
      default:
        return common::ScriptResource{text(), link()};
    }
  }

  std::optional<double> coordinate() {
    return std::uniform_real_distribution<double>(-5000.0, 5000.0)(random_);
  }

  std::optional<common::NodeMeta> meta() {
    if (pick(0, 2) == 0) return std::nullopt;
    // coordinate always holds a value, so * reads it directly.
    common::NodeMeta meta{*coordinate(), *coordinate(), std::nullopt, std::nullopt};
    // Width and height are each present half the time and range from -5000 to 5000, negative
    // values included.
    if (pick(0, 1)) meta.width = coordinate();
    if (pick(0, 1)) meta.height = coordinate();
    return meta;
  }

  std::mt19937 random_;
  std::vector<std::int64_t> ids_;
};

}  // namespace editor::testing_support

/*
 * Turns a dialog resource into the canvas's card list. Nodes are laid out in depth groups;
 * CardBuilder appends one card per node in that order, an Exit card right after it for each end
 * link, and records node id to graph id and end link to Exit card. Only once every card exists
 * does connect_cards turn node links into graph links, and connect_entry links the Enter card,
 * which build_graph puts first at graph id 0. The builder's counter gives the next free graph id.
 */
#include "build_graph.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <unordered_map>
#include <variant>

#include "depth_layout.hpp"
#include "graph/new_card.hpp"
#include "graph/node_geometry.hpp"
#include "node_index.hpp"
#include "node_links.hpp"
#include "resource_card.hpp"

namespace editor {

namespace {

constexpr double kColumnPitch = 280.0;
constexpr double kRowPitch = 180.0;
constexpr double kMargin = 160.0;
constexpr Point kEnterPosition{-120.0, 160.0};
constexpr double kExitOffset = 280.0;
constexpr double kDefaultExitY = 160.0;
constexpr double kDefaultExitXWithoutNodes = 440.0;

// An end link: the linking card and, for a choice, its index.
struct EndLink {
  std::uint64_t card = 0;
  std::optional<std::size_t> choice;
  bool operator==(const EndLink&) const = default;
};

struct EndLinkHash {
  std::size_t operator()(const EndLink& link) const {
    // Spreads the few choice indices of one card over distant buckets.
    const std::uint64_t choice = link.choice ? *link.choice + 1 : 0;
    // Choice indices are shifted by one so a next link (no choice) and choice 0 hash apart.
    return std::hash<std::uint64_t>{}(link.card ^ (choice * 0x9e3779b97f4a7c15ULL));
  }
};

using GraphIds = std::unordered_map<std::int64_t, std::uint64_t>;
using ExitCards = std::unordered_map<EndLink, std::uint64_t, EndLinkHash>;

// One more than the highest id; kept at the top of the range rather than wrapping to a negative
// id, which the canvas would treat as unsaved.
std::int64_t next_node_id(const common::DialogResource& resource) {
  if (resource.nodes.empty()) return 0;
  const std::int64_t highest =
      std::max_element(resource.nodes.begin(), resource.nodes.end(),
                       [](const auto& a, const auto& b) { return a.id < b.id; })
          ->id;
  return highest == std::numeric_limits<std::int64_t>::max() ? highest : highest + 1;
}

std::size_t count_end_links(const common::DialogResource& resource) {
  std::size_t count = 0;
  for (const auto& node : resource.nodes) {
    common::for_each_link(node.data, [&](std::size_t, std::optional<std::int64_t> next) {
      // Counted only to size the card list and the exit map up front.
      if (next == common::kEndSentinel) ++count;
    });
  }
  return count;
}

GraphNode synthetic_card(std::uint64_t graph_id, std::int64_t original_id, NodeContent body,
                         Point at) {
  return new_card(graph_id, original_id, std::move(body), at.x, at.y);
}

class CardBuilder {
 public:
  CardBuilder(std::vector<GraphNode>& cards, std::size_t node_count, std::size_t end_links)
      : cards_(cards) {
    graph_ids_.reserve(node_count);
    exits_.reserve(end_links);
  }

  void add_group(const DepthGroup& group) {
    for (std::size_t j = 0; j < group.nodes.size(); ++j) {
      const common::DialogNode& node = *group.nodes[j];
      // Column by depth, row by place in the group: depth 2, row 1 gives (720, 340); the node's
      // meta position replaces this.
      Point at{static_cast<double>(group.depth) * kColumnPitch + kMargin,
               static_cast<double>(j) * kRowPitch + kMargin};
      if (node.meta) at = {node.meta->x, node.meta->y};
      add_node(node, at);
    }
  }

  bool made_exit_cards() const { return !exits_.empty(); }
  std::uint64_t next_graph_id() const { return next_graph_id_; }
  const GraphIds& graph_ids() const { return graph_ids_; }
  const ExitCards& exits() const { return exits_; }

  void add_default_exit(double x) {
    // Its graph id is taken after every node and end-link card.
    cards_.push_back(synthetic_card(next_graph_id_++, kDefaultExitOriginalId, content::Exit{},
                                    {x, kDefaultExitY}));
  }

 private:
  void add_node(const common::DialogNode& node, Point at) {
    const std::uint64_t card_id = next_graph_id_++;
    cards_.push_back(resource_card(node, card_id, at.x, at.y));
    // If two nodes share an id, the later card takes the mapping.
    graph_ids_.insert_or_assign(node.id, card_id);

    const bool choose = std::holds_alternative<common::Choose>(node.data);
    common::for_each_link(node.data, [&](std::size_t i, std::optional<std::int64_t> next) {
      // Only end links get a card here; ordinary links are joined in connect_cards.
      if (next != common::kEndSentinel) return;
      const std::uint64_t exit_id = next_graph_id_++;
      // Each end link gets its own Exit card one column to the right at the same height, with
      // original ids counting down.
      cards_.push_back(synthetic_card(exit_id, next_exit_original_id_--, content::Exit{},
                                      {at.x + kExitOffset, at.y}));
      // Keyed by the linking card's graph id, which is unique, and the choice index for Choose
      // nodes only, matching what connect_cards looks up.
      exits_.emplace(EndLink{card_id, choose ? std::optional(i) : std::nullopt}, exit_id);
    });
  }

  std::vector<GraphNode>& cards_;
  std::uint64_t next_graph_id_ = 1;
  std::int64_t next_exit_original_id_ = kFirstEndLinkExitOriginalId;
  GraphIds graph_ids_;
  ExitCards exits_;
};

std::optional<std::uint64_t> link_target(std::int64_t next, EndLink from, const GraphIds& ids,
                                         const ExitCards& exits) {
  // An end link resolves to its own Exit card, any other link to the card of the node it names; an
  // unknown id yields nothing.
  if (next == common::kEndSentinel) {
    auto it = exits.find(from);
    return it == exits.end() ? std::nullopt : std::optional(it->second);
  }
  auto it = ids.find(next);
  return it == ids.end() ? std::nullopt : std::optional(it->second);
}

// Links are read from the first node carrying the card's id; targets that no node carries stay
// unconnected without a word.
void connect_cards(std::vector<GraphNode>& cards, const NodeIndex& index, const GraphIds& ids,
                   const ExitCards& exits) {
  for (GraphNode& card : cards) {
    // Negative original ids mark the Enter and Exit cards, which have no node to read links from.
    if (card.original_id < 0) continue;
    const common::DialogNode* node = index.find(card.original_id);
    if (!node) continue;
    if (const auto* choose = std::get_if<common::Choose>(&node->data)) {
      for (std::size_t i = 0; i < choose->choose.size(); ++i) {
        const auto& next = choose->choose[i].next;
        if (!next) continue;
        auto target = link_target(*next, {card.id, i}, ids, exits);
        // A choice beyond the card's slots is dropped.
        if (target && i < card.choice_outputs.size()) card.choice_outputs[i] = target;
      }
    } else if (auto next = common::node_next(node->data)) {
      if (auto target = link_target(*next, {card.id, std::nullopt}, ids, exits)) {
        card.next_node = target;
      }
    }
  }
}

std::optional<std::string> connect_entry(GraphNode& enter, const common::DialogResource& resource,
                                         const GraphIds& ids) {
  const std::int64_t entry = resource.entry_node_id;
  // With no nodes the Enter card stays unlinked and the warning says so.
  if (resource.nodes.empty()) {
    std::cout << fmt::format(
        "Warning: Could not find target node with ID {} to connect Enter node\n", entry);
    return fmt::format("Entry node ID {} was missing and no nodes exist to select as a fallback.",
                       entry);
  }
  if (auto it = ids.find(entry); it != ids.end()) {
    enter.next_node = it->second;
    return std::nullopt;
  }
  // A missing entry falls back to the node with the smallest id, and the warning asks for a save.
  const std::int64_t smallest =
      std::min_element(resource.nodes.begin(), resource.nodes.end(),
                       [](const auto& a, const auto& b) { return a.id < b.id; })
          ->id;
  enter.next_node = ids.at(smallest);
  return fmt::format(
      "Entry node ID {} was missing. Using node {} as the entry node; save to repair.", entry,
      smallest);
}

}  // namespace

BuiltGraph build_graph(const common::DialogResource& resource) {
  const NodeIndex index(resource);
  const std::vector<DepthGroup> groups = group_by_depth(resource, index);

  BuiltGraph built;
  built.next_node_id = next_node_id(resource);
  const std::size_t end_links = count_end_links(resource);
  // Enter, the nodes, their Exit cards or else the default one.
  built.nodes.reserve(1 + resource.nodes.size() + std::max<std::size_t>(end_links, 1));
  // Pushed first so connect_entry can take it as front() and the builder's ids start at 1.
  built.nodes.push_back(synthetic_card(0, kEnterOriginalId, content::Enter{}, kEnterPosition));

  CardBuilder builder(built.nodes, resource.nodes.size(), end_links);
  for (const DepthGroup& group : groups) builder.add_group(group);
  if (!builder.made_exit_cards()) {
    // With depth 3 as the deepest group the default Exit goes at x = 4 * 280 + 160 = 1280.
    builder.add_default_exit(
        groups.empty() ? kDefaultExitXWithoutNodes
                       : (static_cast<double>(groups.back().depth) + 1.0) * kColumnPitch + kMargin);
  }

  // Runs after all cards exist, since a link may point to a card built later.
  connect_cards(built.nodes, index, builder.graph_ids(), builder.exits());
  built.warning = connect_entry(built.nodes.front(), resource, builder.graph_ids());
  // next_id picks up where the builder stopped, one past the last card's graph id.
  built.next_id = builder.next_graph_id();

  std::cout << fmt::format("Canvas: graph build complete (nodes={})\n", built.nodes.size());
  return built;
}

}  // namespace editor

/*
 * Checks a dialog resource's node ids and links, and collects every finding into one report
 * instead of stopping at the first. validate_dialog builds one IdIndex, then runs the duplicate,
 * entry, link and reachability checks in that order, so errors come grouped by check. An empty
 * node list gives a single error and skips every other check. A link equal to kEndSentinel ends
 * the dialog and is never treated as a reference.
 */
#include "validation.hpp"

#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "node_links.hpp"

namespace common {

namespace {

struct IdEntry {
  std::size_t first_index = 0;  // the node that lookups by this id answer with
  std::size_t count = 0;
};

// One pass over the nodes; every later "does some node carry this id" and every lookup of the
// first node with an id is a single hash lookup.
using IdIndex = std::unordered_map<std::int64_t, IdEntry>;

IdIndex index_ids(const std::vector<DialogNode>& nodes) {
  IdIndex index;
  index.reserve(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // try_emplace keeps the first index for a repeated id, and only the count grows; e.g. ids 4,
    // 7, 4 give 4 -> {0, 2} and 7 -> {1, 1}.
    auto [it, inserted] = index.try_emplace(nodes[i].id, IdEntry{i, 0});
    ++it->second.count;
  }
  return index;
}

bool is_dangling(const IdIndex& index, const std::optional<std::int64_t>& next) {
  // An absent link and the end sentinel both pass; only a present id with no node is dangling.
  return next && *next != kEndSentinel && !index.contains(*next);
}

void check_duplicates(const DialogResource& resource, const IdIndex& index,
                      ValidationReport& report) {
  // Reported at the first node that carries the id, so the order follows the node list.
  for (std::size_t i = 0; i < resource.nodes.size(); ++i) {
    // at cannot throw, since every node's id was indexed.
    const IdEntry& entry = index.at(resource.nodes[i].id);
    if (entry.first_index == i && entry.count >= 2) {
      report.errors.push_back({"node.id", "duplicate node id", resource.nodes[i].id});
    }
  }
}

void check_entry(const DialogResource& resource, const IdIndex& index, ValidationReport& report) {
  if (resource.entry_node_id == kEndSentinel) {
    report.errors.push_back(
        {"entry_node_id", "entry node cannot be end sentinel", resource.entry_node_id});
  } else if (!index.contains(resource.entry_node_id)) {
    report.errors.push_back({"entry_node_id", "entry node does not exist", resource.entry_node_id});
  }
}

void check_links(const DialogResource& resource, const IdIndex& index, ValidationReport& report) {
  for (const DialogNode& node : resource.nodes) {
    if (const auto* choose = std::get_if<Choose>(&node.data)) {
      for (std::size_t i = 0; i < choose->choose.size(); ++i) {
        const auto& next = choose->choose[i].next;
        if (!is_dangling(index, next)) continue;
        // The path names the choice's position and its target, e.g. `choose[1].next -> 9`; node_id
        // is the node that holds the choice.
        report.errors.push_back(
            {"choose[" + std::to_string(i) + "].next -> " + std::to_string(*next),
             "choice next reference does not exist", node.id});
      }
    } else if (const auto next = node_next(node.data); is_dangling(index, next)) {
      report.errors.push_back(
          {"next -> " + std::to_string(*next), "next reference does not exist", node.id});
    }
  }
}

void check_reachability(const DialogResource& resource, const IdIndex& index,
                        ValidationReport& report) {
  // A missing entry is already reported by check_entry; with no start no node could be reached, so
  // no warnings are added.
  if (!index.contains(resource.entry_node_id)) return;
  std::unordered_set<std::int64_t> visited;
  std::deque<std::int64_t> queue{resource.entry_node_id};
  while (!queue.empty()) {
    const std::int64_t id = queue.front();
    queue.pop_front();
    // An id can be queued through several links; the set expands each once, which also ends
    // cycles.
    if (!visited.insert(id).second) continue;
    const auto found = index.find(id);
    // Targets with no node are skipped here, since check_links reports them.
    if (found == index.end()) continue;
    // For a duplicated id only the first node's links are followed.
    for_each_link(resource.nodes[found->second.first_index].data,
                  [&](std::size_t, const std::optional<std::int64_t>& next) {
                    if (next && *next != kEndSentinel) queue.push_back(*next);
                  });
  }
  for (const DialogNode& node : resource.nodes) {
    // Visited is kept by id, so a duplicate id is not warned about when its first copy is reached.
    if (!visited.contains(node.id)) {
      report.warnings.push_back({"node is unreachable from entry", node.id});
    }
  }
}

}  // namespace

ValidationReport validate_dialog(const DialogResource& resource) {
  ValidationReport report;
  const IdIndex index = index_ids(resource.nodes);
  if (resource.nodes.empty()) {
    // With no node to name, the entry id is given as node_id.
    report.errors.push_back({"nodes", "dialog has no nodes", resource.entry_node_id});
    return report;
  }
  check_duplicates(resource, index, report);
  check_entry(resource, index, report);
  check_links(resource, index, report);
  check_reachability(resource, index, report);
  return report;
}

}  // namespace common

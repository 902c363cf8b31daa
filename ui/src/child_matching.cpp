/*
 * Decides which mounted child each child of a new render continues, and which of them must move.
 * match_children pairs the equal leading and trailing runs by place first. It then resolves the
 * middle by key through a sorted table, and unkeyed children by equal index, always checking
 * compatible. moved_children marks as moving each matched child outside one longest rising run of
 * old indexes, so the rest keep their DOM places. A null child is a hole and is compatible only
 * with another hole.
 */
#include "child_matching.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace ui::detail {
namespace {

// A keyed child never matches an unkeyed one. Keys decide among keyed children, and unkeyed
// children and holes match only at the same index.
bool same_identity(const Node* old, std::size_t old_index, const Node* next,
                   std::size_t next_index) {
  const bool old_keyed = old != nullptr && old->keyed;
  const bool next_keyed = next != nullptr && next->keyed;
  if (old_keyed != next_keyed) return false;
  if (old_keyed) return old->key == next->key;
  return old_index == next_index;
}

bool same_place(const Children& old, std::size_t j, const Children& next, std::size_t i) {
  return same_identity(old[j].get(), j, next[i].get(), i) &&
         compatible(old[j].get(), next[i].get());
}

// Indexes (into `values`) of one longest strictly increasing subsequence.
std::vector<std::size_t> longest_increasing(const std::vector<std::size_t>& values) {
  // tails[k] is the index of the smallest value ending a rising run of length k+1, and previous
  // links each index to the one before it in its run.
  std::vector<std::size_t> tails;  // index of the smallest tail of each length
  std::vector<std::size_t> previous(values.size(), SIZE_MAX);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // lower_bound makes an equal value replace a tail instead of extending it, so runs rise
    // strictly. For values 3,1,2 the tails go [0], then [1], then [1,2], and the result is 1,2.
    auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                               [&](std::size_t t, std::size_t v) { return values[t] < v; });
    if (it != tails.begin()) previous[i] = *(it - 1);
    if (it == tails.end()) {
      tails.push_back(i);
    } else {
      *it = i;
    }
  }
  std::vector<std::size_t> result(tails.size());
  std::size_t at = tails.empty() ? SIZE_MAX : tails.back();
  // This follows the previous links back from the last tail and fills the result from its end, so
  // the indexes come out rising.
  for (std::size_t k = tails.size(); k-- > 0;) {
    result[k] = at;
    at = previous[at];
  }
  return result;
}

}  // namespace

bool compatible(const Node* old, const Node* next) {
  // Two holes are compatible, but a hole and a node are not.
  if (old == nullptr || next == nullptr) return old == next;
  if (old->kind != next->kind) return false;
  switch (old->kind) {
    case Kind::tag:
      return old->name == next->name && old->ns == next->ns && old->in_head == next->in_head;
    case Kind::component:
      return old->render_id == next->render_id;
    case Kind::list:
      return old->list == next->list;
    case Kind::text:
    case Kind::fragment:
      return true;
  }
  return false;
}

bool all_in_place(const Children& old, const Children& next) {
  if (old.size() != next.size()) return false;
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (!same_place(old, i, next, i)) return false;
  }
  return true;
}

std::vector<std::size_t> match_children(const Children& old, const Children& next) {
  std::vector<std::size_t> source(next.size(), kNewChild);
  std::vector<bool> used(old.size(), false);
  auto take = [&](std::size_t i, std::size_t j) {
    source[i] = j;
    used[j] = true;
  };
  // Common ends first; only the middle needs the key table.
  std::size_t start = 0;
  while (start < old.size() && start < next.size() && same_place(old, start, next, start)) {
    take(start, start);
    ++start;
  }
  std::size_t old_end = old.size();
  std::size_t next_end = next.size();
  while (old_end > start && next_end > start && same_place(old, old_end - 1, next, next_end - 1)) {
    take(--next_end, --old_end);
  }
  // One list was used up by its ends. The remaining new children stay kNewChild, and the unmatched
  // old ones are left unused.
  if (start >= next_end || start >= old_end) return source;

  // One sorted table instead of a hash map: a single allocation for the whole list.
  std::vector<std::pair<std::string_view, std::size_t>> keyed;
  for (std::size_t j = start; j < old_end; ++j) {
    // Holes and unkeyed old children never enter the key table.
    if (old[j] && old[j]->keyed) keyed.emplace_back(old[j]->key, j);
  }
  // A stable sort keeps duplicate keys in their old order, so lower_bound finds the first one, and
  // that is the child continued.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = start; i < next_end; ++i) {
    const Node* candidate = next[i].get();
    std::size_t j = kNewChild;
    if (candidate != nullptr && candidate->keyed) {
      auto it = std::lower_bound(keyed.begin(), keyed.end(), std::string_view(candidate->key),
                                 [](const auto& e, std::string_view k) { return e.first < k; });
      if (it != keyed.end() && it->first == candidate->key) j = it->second;
    } else if (i < old_end && !(old[i] && old[i]->keyed)) {
      j = i;
    }
    // If the old child is already taken or incompatible, the new child stays kNewChild. A repeated
    // key in next therefore makes a fresh child.
    if (j != kNewChild && !used[j] && compatible(old[j].get(), candidate)) take(i, j);
  }
  return source;
}

std::vector<bool> moved_children(const Children& old, const std::vector<std::size_t>& source) {
  std::vector<bool> moves(source.size(), false);
  std::vector<std::size_t> positions;
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < source.size(); ++i) {
    // A new child, or one continuing a hole, has no DOM nodes to move and stays false.
    if (source[i] != kNewChild && old[source[i]]) {
      positions.push_back(source[i]);
      at.push_back(i);
      moves[i] = true;
    }
  }
  // For example, old indexes 2,0,1 keep 0 and 1 in place, and only the child from 2 moves.
  for (std::size_t k : longest_increasing(positions)) moves[at[k]] = false;
  return moves;
}

}  // namespace ui::detail

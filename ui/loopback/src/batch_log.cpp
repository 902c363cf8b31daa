/*
 * Keeps each sent batch in a deque with its seq. A batch that resets clears everything first,
 * acknowledging drops from the front, and a running byte count follows every add and drop. The
 * after-queries skip entries whose seq is at or below the one given.
 */
#include "batch_log.hpp"

#include "ops.hpp"

namespace ui::loopback {

bool BatchLog::add(std::string batch_json) {
  // Read from its first bytes: a batch can hold a whole document.
  const auto head = ui::detail::read_batch_head(batch_json);
  if (!head) return false;
  if (head->reset) {
    entries_.clear();
    bytes_ = 0;
  }
  bytes_ += batch_json.size();
  entries_.push_back({head->seq, std::move(batch_json)});
  return true;
}

void BatchLog::acknowledge(std::int64_t seq) {
  // Drops from the front only and stops at the first seq above `seq`, so anything behind that
  // entry stays.
  while (!entries_.empty() && entries_.front().seq <= seq) {
    bytes_ -= entries_.front().json.size();
    entries_.pop_front();
  }
}

bool BatchLog::has_after(std::int64_t seq) const {
  // Looks only at the newest entry's seq.
  return !entries_.empty() && entries_.back().seq > seq;
}

std::string BatchLog::joined_after(std::int64_t seq) const {
  std::string out;
  for (const Entry& entry : entries_) {
    if (entry.seq <= seq) continue;
    if (!out.empty()) out += ',';
    out += entry.json;
  }
  return out;
}

std::string BatchLog::json_after(std::int64_t seq) const {
  return "[" + joined_after(seq) + "]";
}

}  // namespace ui::loopback

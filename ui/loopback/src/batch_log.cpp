#include "batch_log.hpp"

#include <nlohmann/json.hpp>

namespace ui::loopback {

bool BatchLog::add(std::string batch_json) {
  const nlohmann::json batch = nlohmann::json::parse(batch_json, nullptr, false);
  if (!batch.is_object() || !batch.contains("seq") || !batch["seq"].is_number_integer() ||
      !batch.contains("ops") || !batch["ops"].is_array()) {
    return false;
  }
  const auto& ops = batch["ops"];
  const bool reset = !ops.empty() && ops[0].is_array() && !ops[0].empty() && ops[0][0] == "reset";
  if (reset) {
    entries_.clear();
    bytes_ = 0;
  }
  bytes_ += batch_json.size();
  entries_.push_back({batch["seq"].get<std::int64_t>(), std::move(batch_json)});
  return true;
}

void BatchLog::acknowledge(std::int64_t seq) {
  while (!entries_.empty() && entries_.front().seq <= seq) {
    bytes_ -= entries_.front().json.size();
    entries_.pop_front();
  }
}

bool BatchLog::has_after(std::int64_t seq) const {
  return !entries_.empty() && entries_.back().seq > seq;
}

std::string BatchLog::json_after(std::int64_t seq) const {
  std::string out = "[";
  for (const Entry& entry : entries_) {
    if (entry.seq <= seq) continue;
    if (out.size() > 1) out += ',';
    out += entry.json;
  }
  out += ']';
  return out;
}

}  // namespace ui::loopback

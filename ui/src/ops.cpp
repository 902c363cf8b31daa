/*
 * Writes page ops as JSON array items straight into one string, which `take` hands over and
 * empties. Each plain op is a bracketed array of its name and arguments, with commas between ops.
 * A `tree` op is built in pieces: `begin_tree` opens it with its parent and `before`, then
 * `open_element`/`close_element` and `text` append nested nodes, and `end_tree` closes it, so
 * those calls must stay balanced in that order. `batch_text` and `read_batch_head` wrap and check
 * a whole batch around `take`'s output.
 */
#include "ops.hpp"

#include <charconv>
#include <limits>

#include "json_string.hpp"

namespace ui::detail {
namespace {

// No node has it: the first node of a tree always states its id.
constexpr std::int64_t kUnstated = std::numeric_limits<std::int64_t>::min();

}  // namespace

void OpWriter::begin_op(std::string_view name) {
  // The comma goes before every op but the first, so the items stay valid JSON whatever ops
  // follow.
  if (!out_.empty()) out_ += ',';
  out_ += "[\"";
  out_ += name;
  out_ += '"';
}

void OpWriter::number(std::int64_t value) {
  // 24 chars holds any int64 in decimal, sign included (at most 20), so `to_chars` cannot run out
  // of room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, end);
}

void OpWriter::arg(std::int64_t value) {
  out_ += ',';
  number(value);
}

void OpWriter::arg(std::string_view text) {
  out_ += ',';
  append_json_string(out_, text);
}

template <class... Args>
void OpWriter::op(std::string_view name, Args... args) {
  begin_op(name);
  (arg(args), ...);
  out_ += ']';
}

void OpWriter::reset() {
  op("reset");
}

void OpWriter::attr(std::int64_t id, std::string_view name, std::string_view value) {
  op("attr", id, name, value);
}

void OpWriter::unattr(std::int64_t id, std::string_view name) {
  op("unattr", id, name);
}

void OpWriter::prop(std::int64_t id, std::string_view name, std::string_view value) {
  op("prop", id, name, value);
}

void OpWriter::settxt(std::int64_t id, std::string_view text) {
  op("settxt", id, text);
}

void OpWriter::ins(std::int64_t parent, std::int64_t id, std::optional<std::int64_t> before) {
  if (before) {
    op("ins", parent, id, *before);
  } else {
    op("ins", parent, id);
  }
}

void OpWriter::rm(std::int64_t id) {
  op("rm", id);
}

void OpWriter::listen(std::string_view type) {
  op("listen", type);
}

void OpWriter::observe(std::int64_t id) {
  op("observe", id);
}

void OpWriter::unobserve(std::int64_t id) {
  op("unobserve", id);
}

// Leaves the op open: nodes append to it until `end_tree` writes its closing bracket.
void OpWriter::begin_tree(std::int64_t parent, std::optional<std::int64_t> before) {
  begin_op("tree");
  out_ += ',';
  number(parent);
  out_ += ',';
  if (before) {
    number(*before);
  } else {
    out_ += "null";
  }
  // Resetting makes the first node of every tree state its id, even if it equals the last id of
  // the previous tree.
  next_id_ = kUnstated;
}

void OpWriter::node_id(std::int64_t id) {
  // Ids written in sequence are left out: nodes 7, 8, 9 come out as 7 stated, then 8 and 9
  // implied.
  if (id != next_id_) {
    number(id);
    out_ += ',';
  }
  next_id_ = id + 1;
}

void OpWriter::open_element(std::int64_t id, std::string_view tag, Ns ns,
                            const std::vector<Attr>& attrs, const std::string* value) {
  // The element array stays open after this call, so its children nest inside it until
  // `close_element` closes it.
  out_ += ",[";
  node_id(id);
  out_ += '"';
  if (ns == Ns::svg) out_ += "svg:";
  append_json_chars(out_, tag);
  out_ += "\",[";
  bool first = true;
  for (const Attr& a : attrs) {
    if (!first) out_ += ',';
    first = false;
    append_json_string(out_, a.name);
    out_ += ',';
    append_json_string(out_, a.value);
  }
  // The value, when present, follows the name/value pairs as one more string, so a list of odd
  // length carries a value.
  if (value != nullptr) {
    if (!first) out_ += ',';
    append_json_string(out_, *value);
  }
  out_ += ']';
}

void OpWriter::close_element() {
  out_ += ']';
}

void OpWriter::text(std::int64_t id, std::string_view text) {
  out_ += ',';
  // A text node with the implied id is a bare string; otherwise it becomes an array of its id and
  // its text.
  if (id == next_id_) {
    append_json_string(out_, text);
  } else {
    out_ += '[';
    number(id);
    out_ += ',';
    append_json_string(out_, text);
    out_ += ']';
  }
  next_id_ = id + 1;
}

void OpWriter::end_tree() {
  out_ += ']';
}

std::string OpWriter::take() {
  std::string ops = std::move(out_);
  // A moved-from string is valid but unspecified, so it is cleared before ops are written again.
  out_.clear();
  return ops;
}

std::string batch_text(std::uint64_t seq, const std::string& ops) {
  std::string out;
  out.reserve(ops.size() + 32);
  out += "{\"seq\":";
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, seq).ptr);
  out += ",\"ops\":[";
  out += ops;
  out += "]}";
  return out;
}

std::optional<BatchHead> read_batch_head(std::string_view batch) {
  constexpr std::string_view kSeq = "{\"seq\":";
  constexpr std::string_view kOps = ",\"ops\":[";
  if (!batch.starts_with(kSeq)) return std::nullopt;
  batch.remove_prefix(kSeq.size());
  BatchHead head;
  const auto [end, error] = std::from_chars(batch.data(), batch.data() + batch.size(), head.seq);
  // A seq that does not parse as a non-negative int64 rejects the batch.
  if (error != std::errc() || head.seq < 0) return std::nullopt;
  batch.remove_prefix(static_cast<std::size_t>(end - batch.data()));
  if (!batch.starts_with(kOps) || !batch.ends_with("]}")) return std::nullopt;
  batch.remove_prefix(kOps.size());
  // Only the first op is checked, so a reset anywhere else is not reported.
  head.reset = batch.starts_with("[\"reset\"]");
  return head;
}

}  // namespace ui::detail

#pragma once
// DOM mutation ops written straight into the text of a batch (the page protocol's form).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "node.hpp"

namespace ui::detail {

class OpWriter {
 public:
  void reset();
  void attr(std::int64_t id, std::string_view name, std::string_view value);
  void unattr(std::int64_t id, std::string_view name);
  void prop(std::int64_t id, std::string_view name, std::string_view value);
  void settxt(std::int64_t id, std::string_view text);
  // `before` absent: append at the end of `parent`.
  void ins(std::int64_t parent, std::int64_t id, std::optional<std::int64_t> before);
  void rm(std::int64_t id);
  void listen(std::string_view type);
  void observe(std::int64_t id);
  void unobserve(std::int64_t id);

  // One `tree` op: the nodes written between these calls are built and inserted into
  // `parent` before `before`, in order. Elements nest between open and close.
  void begin_tree(std::int64_t parent, std::optional<std::int64_t> before);
  void open_element(std::int64_t id, std::string_view tag, Ns ns, const std::vector<Attr>& attrs,
                    const std::string* value);
  void close_element();
  void text(std::int64_t id, std::string_view text);
  void end_tree();

  bool empty() const { return out_.empty(); }
  // The ops written since the last take, as the items of a JSON array.
  std::string take();

 private:
  void begin_op(std::string_view name);
  // One whole op: its name, then each argument as a number or a JSON string.
  template <class... Args>
  void op(std::string_view name, Args... args);
  void arg(std::int64_t value);
  void arg(std::string_view text);
  void number(std::int64_t value);
  // Before a node of a tree: its id, unless it is the one that follows the previous node's.
  void node_id(std::int64_t id);

  std::string out_;
  std::int64_t next_id_ = 0;  // inside a tree: the id a node takes without stating it
};

// {"seq":seq,"ops":[ops]}, seq first, so a host reads it without parsing the batch.
std::string batch_text(std::uint64_t seq, const std::string& ops);

// What a host needs to know of a batch text that `batch_text` wrote.
struct BatchHead {
  std::int64_t seq = 0;
  bool reset = false;  // its first op is a reset
};
std::optional<BatchHead> read_batch_head(std::string_view batch);

}  // namespace ui::detail

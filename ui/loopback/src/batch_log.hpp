#pragma once
// The batches a page may still ask for by long poll: everything from the latest reset on,
// since a reset makes every earlier batch useless to a page.

#include <cstdint>
#include <string>
#include <vector>

namespace ui::loopback {

class BatchLog {
 public:
  // Keeps a batch as the session sent it; returns false (keeping nothing) when its text has
  // no integer seq or no ops list.
  bool add(std::string batch_json);

  bool has_after(std::int64_t seq) const;
  // The batches with a seq above `seq`, oldest first, as one JSON array.
  std::string json_after(std::int64_t seq) const;

 private:
  struct Entry {
    std::int64_t seq;
    std::string json;
  };
  std::vector<Entry> entries_;
};

}  // namespace ui::loopback

#pragma once
// The batches a page may still ask for by long poll: those after what the page has said it
// applied, from the latest reset on (a reset makes every earlier batch useless to a page).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace ui::loopback {

class BatchLog {
 public:
  // Keeps a batch as the session sent it; returns false (keeping nothing) when its text does
  // not start with its seq and its ops list, as the runtime writes it.
  bool add(std::string batch_json);

  // The page has applied every batch up to `seq`: they are dropped.
  void acknowledge(std::int64_t seq);

  bool has_after(std::int64_t seq) const;
  // The batches with a seq above `seq`, oldest first, as one JSON array.
  std::string json_after(std::int64_t seq) const;
  // The same batches joined by commas, without the brackets.
  std::string joined_after(std::int64_t seq) const;

  std::size_t kept_batches() const { return entries_.size(); }
  std::size_t kept_bytes() const { return bytes_; }

 private:
  struct Entry {
    std::int64_t seq;
    std::string json;
  };
  std::deque<Entry> entries_;
  std::size_t bytes_ = 0;
};

}  // namespace ui::loopback

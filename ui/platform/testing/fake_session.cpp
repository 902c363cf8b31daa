/*
 * Plays the runtime for host tests: every incoming message is parsed and recorded under one mutex,
 * its reply is sent at once or held, and batches queued by the test go out to the sink on the
 * host's next run_pending. Held replies and queued batches ask the host for that run_pending
 * through the waker, which is called outside the lock. One seq counter numbers both the connect
 * reply's batch and later batches.
 */
#include "fake_session.hpp"

#include <algorithm>
#include <utility>

namespace ui::testing {

using nlohmann::json;

namespace {

// A first page state: reset, listeners for click, mousedown and contextmenu, then a tree op with
// one button whose text is button_text.
json button_tree() {
  return json::array({
      {"reset"},
      {"listen", "click"},
      {"listen", "mousedown"},
      {"listen", "contextmenu"},
      {"tree",
       0,
       nullptr,
       {1,
        "button",
        {"id", "press", "style",
         "position: absolute; left: 40px; top: 30px; width: 160px; height: 50px; "
         "box-sizing: border-box"},
        button_text}},
  });
}

// As the runtime writes a batch: its seq first, so that a host reads it from the start.
std::string batch_text(long long seq, const json& ops) {
  return "{\"seq\":" + std::to_string(seq) + ",\"ops\":" + ops.dump() + "}";
}

}  // namespace

void FakeSession::set_batch_sink(std::function<void(std::string)> sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

void FakeSession::set_waker(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

void FakeSession::emit(json ops) {
  // Shares seq_ with the connect reply: after a connect (seq 1), the first queued batch goes out
  // as seq 2.
  const std::string batch = batch_text(++seq_, ops);
  if (sink_) sink_(batch);
}

void FakeSession::handle_message(std::string message_json, std::function<void(std::string)> reply) {
  std::lock_guard lock(mutex_);
  // Parsing without exceptions turns bad text into a discarded value, which is not an object, so
  // its type reads as empty and it is still recorded.
  const json message = json::parse(message_json, nullptr, false);
  messages_.push_back(message);
  const std::string type = message.is_object() ? message.value("type", "") : "";
  std::string answer =
      prevented_.contains(type) ? R"({"prevent_default":true)" : R"({"prevent_default":false)";
  // As the runtime does: what a message causes travels in its reply.
  if (type == "connect") answer += R"(,"batches":[)" + batch_text(++seq_, button_tree()) + "]";
  answer += '}';
  // The reply text is built now, so prevent_default_for calls made while holding do not change it.
  if (holding_) {
    held_.push_back([reply = std::move(reply), text = std::move(answer)] { reply(text); });
  } else {
    reply(answer);
  }
}

void FakeSession::run_pending() {
  std::vector<std::function<void()>> replies;
  {
    std::lock_guard lock(mutex_);
    for (json& ops : queued_) emit(std::move(ops));
    queued_.clear();
    // Held replies go out only after release_replies set releasing_; they are called after the
    // lock is dropped, so a reply may call back into this session.
    if (releasing_) replies.swap(held_);
    releasing_ = false;
  }
  for (auto& reply : replies) reply();
}

void FakeSession::run_guarded(const std::function<void()>& code) {
  {
    std::lock_guard lock(mutex_);
    ++guarded_runs_;
  }
  code();
}

void FakeSession::prevent_default_for(std::string type) {
  std::lock_guard lock(mutex_);
  prevented_.insert(std::move(type));
}

void FakeSession::hold_replies() {
  std::lock_guard lock(mutex_);
  holding_ = true;
}

void FakeSession::release_replies() {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    holding_ = false;
    releasing_ = true;
    wake = wake_;
  }
  if (wake) wake();
}

void FakeSession::queue_batch(json ops) {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(ops));
    wake = wake_;
  }
  if (wake) wake();
}

std::vector<json> FakeSession::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::size_t FakeSession::count(const std::string& type) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::ranges::count_if(
      messages_, [&](const json& m) { return m.is_object() && m.value("type", "") == type; }));
}

json FakeSession::last_message(const std::string& type) const {
  std::lock_guard lock(mutex_);
  for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) {
    if (it->is_object() && it->value("type", "") == type) return *it;
  }
  return nullptr;
}

int FakeSession::guarded_runs() const {
  std::lock_guard lock(mutex_);
  return guarded_runs_;
}

long long FakeSession::last_seq() const {
  std::lock_guard lock(mutex_);
  return seq_;
}

}  // namespace ui::testing

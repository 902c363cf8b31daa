#pragma once
// A stand-in for the runtime in host tests: shows one button, records what the page sends,
// and answers like the runtime would. Safe to query from another thread than the host's.

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "session.hpp"

namespace ui::testing {

// The text of the button: markup that must show as these characters.
inline constexpr const char* button_text = "Press <b>me</b> <img src=x onerror=alert(1)>";

class FakeSession : public Session {
 public:
  void set_batch_sink(std::function<void(std::string)> sink) override;
  void set_waker(std::function<void()> wake) override;
  void handle_message(std::string message_json, std::function<void(std::string)> reply) override;
  void run_pending() override;
  void run_guarded(const std::function<void()>& code) override;

  // Event types whose reply asks the page to prevent the default action.
  void prevent_default_for(std::string type);
  // Replies to later events wait until `release_replies`, which sends them on the next
  // `run_pending` (on the host's thread, as the runtime would).
  void hold_replies();
  void release_replies();
  // Sends a batch with these ops on the next `run_pending`, which it asks the host for.
  void queue_batch(nlohmann::json ops);

  std::vector<nlohmann::json> messages() const;
  std::size_t count(const std::string& type) const;
  // The latest message of this type (null when none came).
  nlohmann::json last_message(const std::string& type) const;
  int guarded_runs() const;
  long long last_seq() const;

 private:
  void emit(nlohmann::json ops);  // with mutex_ held

  mutable std::mutex mutex_;
  std::function<void(std::string)> sink_;
  std::function<void()> wake_;
  std::vector<nlohmann::json> messages_;
  std::set<std::string> prevented_;
  bool holding_ = false;
  bool releasing_ = false;
  std::vector<std::function<void()>> held_;
  std::vector<nlohmann::json> queued_;
  long long seq_ = 0;
  int guarded_runs_ = 0;
};

}  // namespace ui::testing

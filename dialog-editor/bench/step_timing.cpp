/*
 * Times benchmark steps on the headless host. event_message builds one DOM event as JSON.
 * measure_steps feeds such messages to the runtime one at a time and times each in two ways: until
 * the reply arrives, and until the host is idle. It also counts the renders and batch bytes per
 * step. Both time lists then go through summary into Figures.
 */
#include "step_timing.hpp"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "instance.hpp"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

Figures summary(std::vector<double> times, std::uint64_t renders, std::size_t bytes) {
  std::sort(times.begin(), times.end());
  const std::size_t steps = times.size();
  Figures f;
  f.median = times[steps / 2];
  // With 400 steps the p95 index is 380; the min keeps it in range for small counts, so a single
  // step gives index 0. Renders and bytes become per-step averages, and bytes use integer
  // division.
  f.p95 = times[std::min(steps - 1, steps * 95 / 100)];
  f.worst = times.back();
  f.renders = static_cast<double>(renders) / static_cast<double>(steps);
  f.bytes = bytes / steps;
  return f;
}

}  // namespace

std::string event_message(const char* type, std::int64_t target, double x, double y,
                          const std::string& value) {
  const nlohmann::json message = {{"type", type},      {"target", target}, {"clientX", x},
                                  {"clientY", y},      {"button", 0},      {"deltaY", 0},
                                  {"key", ""},         {"ctrlKey", false}, {"metaKey", false},
                                  {"shiftKey", false}, {"altKey", false},  {"value", value},
                                  {"width", 0},        {"height", 0}};
  return message.dump();
}

StepFigures measure_steps(ui::headless::HeadlessHost& host, std::vector<std::string> messages) {
  std::vector<double> step_times, host_times;
  step_times.reserve(messages.size());
  host_times.reserve(messages.size());
  std::uint64_t renders = 0;
  std::size_t bytes = 0;
  for (std::string& text : messages) {
    const std::uint64_t renders_before = ui::detail::renders_started();
    const std::size_t bytes_before = host.bytes_received();
    Clock::time_point replied;
    std::string reply;
    const auto start = Clock::now();
    // The reply callback stamps the end of "step", so that figure stops when the runtime replies.
    // The host then applies the reply and runs until idle, which ends the "+host" time.
    host.runtime().handle_message(std::move(text), [&](std::string r) {
      replied = Clock::now();
      reply = std::move(r);
    });
    host.take_reply(reply);
    host.run_until_idle();
    const auto done = Clock::now();
    step_times.push_back(std::chrono::duration<double, std::micro>(replied - start).count());
    host_times.push_back(std::chrono::duration<double, std::micro>(done - start).count());
    renders += ui::detail::renders_started() - renders_before;
    bytes += host.bytes_received() - bytes_before;
  }
  return {summary(step_times, renders, bytes), summary(host_times, renders, bytes)};
}

}  // namespace bench

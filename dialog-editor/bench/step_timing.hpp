#pragma once
// Timing of single event messages through the headless host, the way the page sends them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "headless/headless_host.hpp"

namespace bench {

struct Figures {
  double median = 0, p95 = 0, worst = 0;
  double renders = 0;
  std::size_t bytes = 0;
};

struct StepFigures {
  Figures step;  // from the message's arrival to its reply (handler, render, diff, batch)
  Figures host;  // with the headless mirror applying the batch
};

// One event message as the page sends it: every field the page fills in.
std::string event_message(const char* type, std::int64_t target, double x, double y,
                          const std::string& value = {});

// Sends `messages` one at a time and times each.
StepFigures measure_steps(ui::headless::HeadlessHost& host, std::vector<std::string> messages);

}  // namespace bench

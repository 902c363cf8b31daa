#pragma once
// Figures of the engine benchmarks: the medians and 95th percentiles of the page's stamps.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bench {

struct Figures {
  int moves = 0;
  int framed = 0;  // moves whose frame was stamped
  double to_mutation_median = 0;
  double to_raf_median = 0;  // to the start of the frame's animation callbacks
  double to_frame_median = 0;
  double to_frame_p95 = 0;
};

// From the page's window.__bench.moves.
Figures figures_of(const nlohmann::json& moves);

std::string describe(const Figures& f);

double median(std::vector<double> values);

}  // namespace bench

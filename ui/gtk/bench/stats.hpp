#pragma once
// Figures of the engine benchmarks: the medians and 95th percentiles of the page's stamps, and
// the mean of the middle half of input->frame: the page's clock ticks in whole milliseconds,
// so a median moves in steps of 1 ms where that mean resolves a tenth.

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
  double to_frame_mid_mean = 0;  // mean of the values between the quartiles
};

// From the page's window.__bench.moves.
Figures figures_of(const nlohmann::json& moves);

std::string describe(const Figures& f);

double median(std::vector<double> values);

// The mean of the middle half of the values.
double mid_mean(std::vector<double> values);

}  // namespace bench

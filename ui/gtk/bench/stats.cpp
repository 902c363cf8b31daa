/*
 * Turns the page's per-move stamps into delays measured from each move's input stamp and
 * summarises them: a percentile picks one element of the sorted values, mid_mean averages those
 * between the quartiles, and describe formats them all on one line.
 */
#include "stats.hpp"

#include <algorithm>
#include <cstdio>

namespace bench {
namespace {

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  // The index is p * (n - 1) rounded down: 10 values at 0.95 give index 8, and 4 values at 0.5
  // give index 1.
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

double median(std::vector<double> values) {
  return percentile(std::move(values), 0.5);
}

double mid_mean(std::vector<double> values) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  // For 10 values from is 2 and to is 8, so the middle six are averaged; with fewer than 4 values
  // every value is used.
  const std::size_t from = values.size() / 4;
  const std::size_t to = values.size() - from;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += values[i];
  return sum / static_cast<double>(to - from);
}

Figures figures_of(const nlohmann::json& moves) {
  Figures f;
  std::vector<double> mutation;
  std::vector<double> raf;
  std::vector<double> frame;
  for (const auto& m : moves) {
    ++f.moves;
    // A move missing the mutation or frame stamp counts toward moves but not framed, and adds no
    // delays.
    if (!m["mutation"].is_number() || !m["frame"].is_number()) continue;
    ++f.framed;
    const double input = m["input"].get<double>();
    mutation.push_back(m["mutation"].get<double>() - input);
    // The rAF stamp is optional, so raf can hold fewer values than frame.
    if (m["raf"].is_number()) raf.push_back(m["raf"].get<double>() - input);
    frame.push_back(m["frame"].get<double>() - input);
  }
  f.to_mutation_median = median(mutation);
  f.to_raf_median = median(raf);
  f.to_frame_median = median(frame);
  f.to_frame_p95 = percentile(frame, 0.95);
  f.to_frame_mid_mean = mid_mean(frame);
  return f;
}

std::string describe(const Figures& f) {
  char text[256];
  std::snprintf(text, sizeof text,
                "input->mutation %6.2f ms, ->rAF %6.2f ms, input->frame median %6.2f ms, mid-mean "
                "%6.2f ms, p95 %6.2f ms (%d of %d moves framed)",
                f.to_mutation_median, f.to_raf_median, f.to_frame_median, f.to_frame_mid_mean,
                f.to_frame_p95, f.framed, f.moves);
  return text;
}

}  // namespace bench

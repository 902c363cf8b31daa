// Reading and writing a large generated resource, beside toml++'s bare parse of the same text.
// Prints milliseconds per operation (best of several rounds) and MB/s of TOML text.

#include <toml++/toml.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "resource_generator.hpp"
#include "toml_reader.hpp"
#include "toml_writer.hpp"

namespace {

// Best time of `rounds` rounds of `repeats` calls, in milliseconds per call.
double best_ms(int rounds, int repeats, const std::function<void()>& operation) {
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) operation();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count() / repeats);
  }
  return best;
}

void print_row(const char* name, double ms, std::size_t bytes) {
  std::printf("%-28s %9.2f ms/op %9.1f MB/s\n", name, ms, bytes / 1e6 / (ms / 1e3));
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t nodes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
  const common::DialogResource resource =
      resource_gen::ResourceGenerator(42, resource_gen::Profile::Typical).resource(nodes);
  const std::string text = common::dialog_resource_to_toml(resource);
  std::printf("resource: %zu nodes, %.2f MB of TOML\n", nodes, text.size() / 1e6);

  std::size_t sink = 0;
  const double parse_ms = best_ms(7, 3, [&] { sink += toml::parse(text).size(); });
  const double read_ms = best_ms(7, 3, [&] {
    const auto read = common::dialog_resource_from_toml(text);
    if (!read) std::abort();
    sink += read->nodes.size();
  });
  const double write_ms =
      best_ms(7, 3, [&] { sink += common::dialog_resource_to_toml(resource).size(); });

  print_row("toml::parse (bare)", parse_ms, text.size());
  print_row("dialog_resource_from_toml", read_ms, text.size());
  print_row("dialog_resource_to_toml", write_ms, text.size());
  std::printf("reading / bare parse: %.2fx\n", read_ms / parse_ms);
  return sink == 0 ? 1 : 0;
}

// A save of a large resource over its old file, with and without a new id, beside the floor: a
// durable write (create, write, fsync, close) of the same text into the same folder. Prints the
// median of several rounds in milliseconds and the ratio to the floor.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "main/save_dialog_resource.hpp"
#include "resource_generator.hpp"
#include "toml_writer.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the operation `rounds` times and returns the middle of the sorted times; with the default
// 21 rounds that is index 10, the eleventh fastest. It needs at least one round, since it reads an
// element of the list.
double median_ms(int rounds, const std::function<void()>& operation) {
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void durable_write(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Any failed open, short write, fsync or close aborts, so a timed round never counts a partial
  // write. The fsync makes the floor include the data reaching the disk.
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      ::fsync(fd) != 0 || ::close(fd) != 0) {
    std::abort();
  }
}

// The resource is taken by value, so each timed save also includes a copy of it.
void save_or_abort(const fs::path& target, common::DialogResource resource) {
  if (!editor::save_dialog_resource(target, resource)) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t nodes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 21;
  common::DialogResource resource =
      resource_gen::ResourceGenerator(42, resource_gen::Profile::Typical).resource(nodes);
  resource.id = 5;
  const std::string text = common::dialog_resource_to_toml(resource);

  // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is kept in a mutable
  // string; if it fails the program exits with status 1.
  std::string pattern = (fs::temp_directory_path() / "velmora-save-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path folder = pattern;
  const fs::path target = folder / "talk.toml";
  // Standard output goes to /dev/null for the rest of the run, which is why the results below are
  // printed to stderr.
  std::fclose(std::freopen("/dev/null", "w", stdout));  // "Assigned new resource ID" lines
  durable_write(folder / "_meta.toml", "id_counter = 0\n");
  // An untimed first save puts the old file in place, so every timed save writes over an existing
  // file.
  save_or_abort(target, resource);

  const double floor_ms = median_ms(rounds, [&] { durable_write(folder / "floor.toml", text); });
  const double with_id_ms = median_ms(rounds, [&] { save_or_abort(target, resource); });
  common::DialogResource fresh = resource;
  // This copy carries no id, so each of its saves takes the new-id path while the original
  // resource keeps its id.
  fresh.id = common::kNoResourceId;
  const double new_id_ms = median_ms(rounds, [&] { save_or_abort(target, fresh); });
  fs::remove_all(folder);

  std::fprintf(stderr, "resource: %zu nodes, %.2f MB of TOML, median of %d rounds\n", nodes,
               text.size() / 1e6, rounds);
  std::fprintf(stderr, "%-34s %8.2f ms\n", "floor: durable write of the text", floor_ms);
  std::fprintf(stderr, "%-34s %8.2f ms  %5.2fx floor\n", "save over the file, id kept", with_id_ms,
               with_id_ms / floor_ms);
  std::fprintf(stderr, "%-34s %8.2f ms  %5.2fx floor\n", "save over the file, new id", new_id_ms,
               new_id_ms / floor_ms);
  return 0;
}

// Opening a large file in the editor, as the File menu does it, beside what toml++ alone costs:
//   time    from the Open choice (dialog answered, file read, checked, sent) to the first batch
//           that holds the cards, beside toml++'s bare parse of the same text;
//   memory  resident after the Open has settled, per card, beside toml++'s table of the same
//           file held in memory. Each memory figure comes from a process of its own.
// Usage: open_bench [CARDS...]   (default 2000 10000)

#include <sys/wait.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "bench_canvas.hpp"
#include "component.hpp"
#include "file_dialogs.hpp"
#include "headless/dom_mirror.hpp"
#include "main/app.hpp"
#include "main/command_channel.hpp"
#include "main/editor_window.hpp"
#include "main/handle_menu_event.hpp"
#include "quiet_stdout.hpp"
#include "runtime.hpp"
#include "toml_writer.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using bench::QuietStdout;

std::size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The editor with its File menu, the file dialog answering `path`.
class Editor {
 public:
  explicit Editor(std::filesystem::path path) : menu_(editor::editor_menu()) {
    before_ = ui::set_file_dialog_backend(
        [path = std::move(path)](const ui::FileDialogRequest&) { return path; });
    editor::open_command_channel();
    runtime_.set_batch_sink([this](std::string batch) {
      if (!first_batch_) first_batch_ = Clock::now();
      batches_.push_back(std::move(batch));
    });
    runtime_.mount(ui::component(&editor::App));
    settle();
  }
  ~Editor() { ui::set_file_dialog_backend(std::move(before_)); }

  // Milliseconds from the choice to the first batch it caused.
  double open() {
    first_batch_.reset();
    opened_at_ = batches_.size();
    const auto start = Clock::now();
    runtime_.run_guarded(
        [&] { editor::handle_menu_event(menu_.ids, ui::MenuEvent{menu_.ids.open}); });
    settle();
    if (!first_batch_) std::abort();
    return std::chrono::duration<double, std::milli>(*first_batch_ - start).count();
  }

  void settle() {
    while (runtime_.has_pending_work()) runtime_.run_pending();
  }

  // Every batch since the mount; the Open's first is at `opened_at()`.
  std::vector<std::string>& batches() { return batches_; }
  std::size_t opened_at() const { return opened_at_; }

 private:
  editor::EditorMenu menu_;
  ui::FileDialogBackend before_;
  ui::Runtime runtime_;
  std::optional<Clock::time_point> first_batch_;
  std::vector<std::string> batches_;
  std::size_t opened_at_ = 0;
};

// The figure that this program prints when started afresh with `args`: a process whose heap
// nothing has used before.
double in_fresh_process(const std::vector<std::string>& args) {
  std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) std::abort();
  double figure = -1;
  if (std::fscanf(child, "%lf", &figure) != 1) figure = -1;
  pclose(child);
  return figure;
}

// Resident kilobytes per card that `hold` adds while what it made is kept.
double kb_per_card(int cards, const std::function<void()>& hold) {
  const std::size_t before = resident_bytes();
  hold();
  return (static_cast<double>(resident_bytes()) - static_cast<double>(before)) / 1024.0 / cards;
}

int cards_in(const std::vector<std::string>& batches) {
  ui::headless::DomMirror mirror;
  for (const std::string& batch : batches) mirror.apply(batch);
  int cards = 0;
  std::function<void(const ui::headless::MirrorNode&)> count = [&](const auto& node) {
    const std::string* cls = node.attr("class");
    if (cls && *cls == "node") ++cards;
    for (const auto* child : node.children) count(*child);
  };
  count(mirror.body());
  return cards;
}

void run(int cards, const std::filesystem::path& folder) {
  const std::string text = common::dialog_resource_to_toml(bench::linked_resource(cards));
  const std::filesystem::path path = folder / ("open-" + std::to_string(cards) + ".toml");
  std::ofstream(path, std::ios::binary) << text;

  constexpr int kRounds = 5;
  double parse_ms = 1e300, open_ms = 1e300;
  std::size_t batch_bytes = 0;
  int shown = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    const toml::table table = toml::parse(text);
    parse_ms = std::min(parse_ms, ms_since(start));
    QuietStdout quiet;
    Editor editor(path);
    open_ms = std::min(open_ms, editor.open());
    if (round == 0) {
      batch_bytes = editor.batches()[editor.opened_at()].size();
      shown = cards_in(editor.batches());
    }
  }
  std::printf(
      "open %6d cards  %8.1f ms  toml++ parse %7.1f ms  ratio %5.2fx (floor 3x)"
      "  first batch %.2f MB, %.0f B/card, %.1fx the TOML (%d cards shown)\n",
      cards, open_ms, parse_ms, open_ms / parse_ms, batch_bytes / 1e6,
      static_cast<double>(batch_bytes) / cards,
      static_cast<double>(batch_bytes) / static_cast<double>(text.size()), shown);

  const std::string count = std::to_string(cards);
  const double open_kb = in_fresh_process({"--memory-of-open", count, path.string()});
  const double table_kb = in_fresh_process({"--memory-of-table", count, path.string()});
  std::printf(
      "memory %4d cards  %6.1f KB/card resident after Open (target 12)"
      "  toml++ table %5.1f KB/card  ratio %5.2fx\n",
      cards, open_kb, table_kb, open_kb / table_kb);
  std::fflush(stdout);
}

// The memory figures, each printed by a process of its own.
int print_memory(const std::string& what, int cards, const std::filesystem::path& path) {
  QuietStdout quiet;
  double figure = -1;
  if (what == "--memory-of-open") {
    Editor editor(path);
    figure = kb_per_card(cards, [&] {
      editor.open();
      editor.batches().clear();
      editor.batches().shrink_to_fit();
    });
  } else {
    toml::table table;
    figure = kb_per_card(cards, [&] { table = toml::parse_file(path.string()); });
  }
  std::printf("%f\n", figure);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]).starts_with("--memory-of-")) {
    return print_memory(argv[1], std::atoi(argv[2]), argv[3]);
  }
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {2000, 10000};
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("open-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (int cards : counts) run(cards, folder);
  std::filesystem::remove_all(folder);
  return 0;
}

#pragma once
// The editor as a child process, started in a folder of its own (not the one it lives in), with
// its two output streams kept in files that the test reads as they grow.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace editor::desktop_testing {

class EditorProcess {
 public:
  explicit EditorProcess(const std::string& program);
  ~EditorProcess();  // ends it if it still runs
  EditorProcess(const EditorProcess&) = delete;
  EditorProcess& operator=(const EditorProcess&) = delete;

  bool started() const { return pid_ > 0; }
  std::vector<std::string> out_lines() const;
  std::vector<std::string> err_lines() const;

  // Waits until the output stream holds a line starting with `prefix` at `from` or later; returns
  // its index.
  std::optional<std::size_t> wait_for_out(const std::string& prefix, std::size_t from = 0,
                                          std::chrono::seconds limit = std::chrono::seconds(60));
  std::optional<std::size_t> wait_for_err(const std::string& prefix, std::size_t from = 0,
                                          std::chrono::seconds limit = std::chrono::seconds(60));
  // Waits for the program to end; its exit status, or nothing when it did not end.
  std::optional<int> wait_for_exit(std::chrono::seconds limit = std::chrono::seconds(60));

 private:
  ui::testing::TempDir dir_;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// Polls `done` every 50 milliseconds until it holds or `limit` passes.
bool wait_until(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace editor::desktop_testing

/*
 * Starts the editor with posix_spawn in a temporary folder, with its standard output and error
 * sent to out.txt and err.txt there, and lets tests poll those files. Each wait re-reads the whole
 * file on every poll of wait_until until a line with the given prefix appears at or after a given
 * index. The destructor sends SIGTERM and reaps the child unless wait_for_exit already reaped it.
 */
#include "editor_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <thread>

extern char** environ;

namespace editor::desktop_testing {

namespace {

// A file that cannot be opened, such as one not created yet, yields no lines because the first
// getline fails.
std::vector<std::string> read_lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A `from` at or past the end finds nothing.
std::optional<std::size_t> find_from(const std::vector<std::string>& lines,
                                     const std::string& prefix, std::size_t from) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].starts_with(prefix)) return i;
  }
  return std::nullopt;
}

}  // namespace

// `done` is checked before the deadline, so a condition already true returns true even with a zero
// limit.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

EditorProcess::EditorProcess(const std::string& program) : dir_("editor-desktop") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = (dir_.path() / "out.txt").string();
  const std::string err = (dir_.path() / "err.txt").string();
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The child's working directory is the temporary folder, so files it writes by relative path
  // land there.
  posix_spawn_file_actions_addchdir_np(&actions, dir_.path().c_str());
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  // On failure pid_ is -1, so started() is false and both the destructor and wait_for_exit do
  // nothing.
  if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

EditorProcess::~EditorProcess() {
  if (pid_ <= 0 || reaped_) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

std::vector<std::string> EditorProcess::out_lines() const {
  return read_lines(dir_.path() / "out.txt");
}

std::vector<std::string> EditorProcess::err_lines() const {
  return read_lines(dir_.path() / "err.txt");
}

std::optional<std::size_t> EditorProcess::wait_for_out(const std::string& prefix, std::size_t from,
                                                       std::chrono::seconds limit) {
  std::optional<std::size_t> found;
  wait_until([&] { return (found = find_from(out_lines(), prefix, from)).has_value(); }, limit);
  return found;
}

std::optional<std::size_t> EditorProcess::wait_for_err(const std::string& prefix, std::size_t from,
                                                       std::chrono::seconds limit) {
  std::optional<std::size_t> found;
  wait_until([&] { return (found = find_from(err_lines(), prefix, from)).has_value(); }, limit);
  return found;
}

std::optional<int> EditorProcess::wait_for_exit(std::chrono::seconds limit) {
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  // WNOHANG keeps each poll from blocking, so the limit is kept.
  const bool ended = wait_until([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, limit);
  if (!ended) return std::nullopt;
  // Marks the child as reaped so the destructor does not signal or wait on its pid again.
  reaped_ = true;
  // A child ended by a signal reports 128 plus its number, so SIGTERM (15) gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace editor::desktop_testing

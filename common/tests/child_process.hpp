#pragma once
// Runs a piece of a test in a forked child, for faults that would outlast the test in this
// process (a file-size cap, a memory cap, another user id): the child makes the fault, does its
// work, and hands back a text.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace common::testing_support {

struct ChildOutcome {
  bool exited = false;  // false when a signal ended it
  int code_or_signal = 0;
  std::string text;  // what the child's work returned
};

inline ChildOutcome run_in_child(const std::function<std::string()>& work) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) ADD_FAILURE() << "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    const std::string text = work();
    const char* at = text.data();
    for (std::size_t left = text.size(); left > 0;) {
      const ssize_t put = ::write(pipe_fds[1], at, left);
      if (put <= 0) ::_exit(3);
      at += put;
      left -= static_cast<std::size_t>(put);
    }
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  ChildOutcome outcome;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
    outcome.text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  outcome.exited = WIFEXITED(status);
  outcome.code_or_signal = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return outcome;
}

// The user whose permissions a test takes on when it runs as root, which no mode bit stops.
inline const passwd* unprivileged_user() {
  return ::getpwnam("nobody");
}

// Becomes `user` for the rest of the (child) process; false when that is not allowed.
inline bool become(const passwd& user) {
  return ::setgroups(0, nullptr) == 0 && ::setgid(user.pw_gid) == 0 && ::setuid(user.pw_uid) == 0;
}

inline constexpr const char* kCannotLeaveRoot = "child could not leave root";

// Runs `work` in a child, as an unprivileged user when this process is root (no mode bit stops
// root), with `folder` and its entries handed over to that user. None when root cannot do that.
inline std::optional<std::string> run_as_unprivileged(const std::filesystem::path& folder,
                                                      const std::function<std::string()>& work) {
  const passwd* user = unprivileged_user();
  if (::geteuid() == 0) {
    if (user == nullptr || ::chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0) return {};
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (::lchown(entry.path().c_str(), user->pw_uid, user->pw_gid) != 0) return {};
    }
  }
  const ChildOutcome child = run_in_child([&] {
    if (::geteuid() == 0 && !become(*user)) return std::string(kCannotLeaveRoot);
    return work();
  });
  if (child.text == kCannotLeaveRoot) return {};
  return child.text;
}

}  // namespace common::testing_support

/*
 * Forks Xvfb with -displayfd pointing at a pipe, reads the display number it writes there, and
 * exports it as DISPLAY; the destructor stops and reaps the server.
 */
#include "xvfb_display.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace ui::testing {

XvfbDisplay::XvfbDisplay() {
  int fds[2];
  if (::pipe(fds) != 0) {
    error_ = "pipe failed";
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    // Goes with the test even when the test is killed.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1440x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  // Each byte may take up to 30 seconds; a newline, end of file or timeout ends the number.
  while (::poll(&wait, 1, 30000) > 0) {
    char c;
    if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  // If exec fails the child exits with 127, closing the pipe before anything is written, so this
  // stays empty.
  if (number.empty()) {
    error_ = "Xvfb did not start (is it installed?)";
    return;
  }
  // For a number 99, name_ becomes ":99"; WAYLAND_DISPLAY is cleared so only the X display is
  // named.
  name_ = ":" + number;
  ::setenv("DISPLAY", name_.c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace ui::testing

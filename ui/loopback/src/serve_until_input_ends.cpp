#include "serve_until_input_ends.hpp"

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace ui {

int serve_until_input_ends(Session& session, const LoopbackOptions& options) {
  // Goes with the test that started it, whatever way the test ends.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  auto host = LoopbackHost::start(session, options);
  if (!host) {
    std::fprintf(stderr, "%s\n", host.error().message.c_str());
    return 1;
  }
  std::printf("%s\n", (*host)->url().c_str());
  std::fflush(stdout);
  std::thread watch([&] {
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    (*host)->stop();
  });
  (*host)->run();
  watch.join();
  return 0;
}

}  // namespace ui

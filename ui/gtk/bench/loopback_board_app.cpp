// The benchmark board behind the loopback host, for Chromium: prints the URL, serves until
// its input closes. Usage: loopback_board_app CARDS
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "board.hpp"
#include "loopback_host.hpp"

int main(int argc, char** argv) {
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int cards = argc > 1 ? std::atoi(argv[1]) : 500;
  ui::Runtime runtime;
  runtime.mount(bench::board(cards));
  ui::LoopbackOptions options;
  options.site = {ui::page_dir_beside_program(), ui::page_dir_beside_program()};
  auto host = ui::LoopbackHost::start(runtime, options);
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

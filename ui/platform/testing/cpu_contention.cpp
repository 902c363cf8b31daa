/*
 * Pins the process to the last core it may use, then forks busy-looping children that inherit that
 * single-core affinity, so the test competes with them for one CPU; the destructor kills and reaps
 * each child. contention_from_environment reads the environment, builds the contention and reports
 * failure through its out parameters.
 */
#include "cpu_contention.hpp"

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace ui::testing {

namespace {

// atoi gives 0 for text that is not a number, so "abc", "0" and "-3" all yield the fallback.
int positive_from_environment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  const int value = std::atoi(text);
  return value > 0 ? value : fallback;
}

}  // namespace

CpuContention::CpuContention(int hogs) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
    error_ = "sched_getaffinity failed";
    return;
  }
  // The last core this process may use: under `taskset -c 0,1` another test may take the first.
  for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && core_ < 0; --cpu) {
    if (CPU_ISSET(cpu, &allowed)) core_ = cpu;
  }
  cpu_set_t one;
  CPU_ZERO(&one);
  if (core_ >= 0) CPU_SET(core_, &one);
  // core_ stays -1 only when the allowed set was empty.
  if (core_ < 0 || ::sched_setaffinity(0, sizeof(one), &one) != 0) {
    error_ = "sched_setaffinity failed";
    return;
  }
  for (int i = 0; i < hogs; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Goes with the test even when the test is killed.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      volatile unsigned spin = 0;
      for (;;) spin = spin + 1u;
    }
    // A failed fork returns -1 and is skipped, so fewer busy processes may run than asked for.
    if (pid > 0) hogs_.push_back(pid);
  }
}

CpuContention::~CpuContention() {
  for (const pid_t pid : hogs_) ::kill(pid, SIGKILL);
  // All are killed first, then each one is reaped so none is left as a zombie.
  for (const pid_t pid : hogs_) ::waitpid(pid, nullptr, 0);
}

std::unique_ptr<CpuContention> contention_from_environment(int& repeat, std::string& error) {
  const int hogs = positive_from_environment("VELMORA_CONTENTION", 0);
  // Unset or zero contention returns before touching repeat, so the caller's count stands.
  if (hogs == 0) return nullptr;
  repeat = positive_from_environment("VELMORA_CONTENTION_REPEAT", repeat);
  auto contention = std::make_unique<CpuContention>(hogs);
  if (!contention->ok()) {
    error = contention->error();
    return nullptr;
  }
  std::printf("held to core %d beside %d busy processes\n", contention->core(), hogs);
  return contention;
}

}  // namespace ui::testing

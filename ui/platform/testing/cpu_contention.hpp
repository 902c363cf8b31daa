#pragma once
// Heavy CPU contention that a test makes itself: the process held to one core (every process
// and thread it starts later inherits that), beside busy processes of its own on the same core.
// A slow machine in a box: the web process and the test wait their turn as under a heavy load.

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace ui::testing {

class CpuContention {
 public:
  // Holds the calling thread (call it before any other thread starts) to one core it may run
  // on, and starts `hogs` busy processes there.
  explicit CpuContention(int hogs);
  ~CpuContention();  // ends the busy processes
  CpuContention(const CpuContention&) = delete;
  CpuContention& operator=(const CpuContention&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  int core() const { return core_; }

 private:
  int core_ = -1;
  std::vector<pid_t> hogs_;
  std::string error_;
};

// The contention that VELMORA_CONTENTION asks for (its number of busy processes), started and
// announced on the standard output; none when the variable is unset. With it, `repeat` becomes
// the repetitions that VELMORA_CONTENTION_REPEAT asks for, if any. `error` says why it could
// not start.
std::unique_ptr<CpuContention> contention_from_environment(int& repeat, std::string& error);

}  // namespace ui::testing

#pragma once
// The editor reports its progress on standard output; the figures should not measure the
// terminal. While one of these lives, what goes to std::cout is kept in memory instead.

#include <iostream>
#include <sstream>

namespace bench {

class QuietStdout {
 public:
  QuietStdout() : previous_(std::cout.rdbuf(sink_.rdbuf())) {}
  ~QuietStdout() { std::cout.rdbuf(previous_); }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  std::ostringstream sink_;
  std::streambuf* previous_;
};

}  // namespace bench

/*
 * Writes one line to standard output or standard error and flushes it at once.
 */
#include "log_line.hpp"

#include <iostream>

namespace editor {

void log_out(std::string_view line) {
  std::cout << line << '\n' << std::flush;
}

void log_err(std::string_view line) {
  std::cerr << line << '\n' << std::flush;
}

}  // namespace editor

/*
 * Sets the process to ignore SIGXFSZ through the C signal function.
 */
#include "process_signals.hpp"

#include <csignal>

namespace editor {

void ignore_file_size_signal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace editor

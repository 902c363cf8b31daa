#pragma once
// The body of a test program that a browser test starts: serve one session over the loopback
// host, say where, and stop when the test closes the program's input.

#include "loopback_host.hpp"
#include "session.hpp"

namespace ui {

// Prints the page's URL as the first line of standard output, serves until standard input
// ends, and returns the exit status (1, with the reason on standard error, when the host
// cannot start). The program also ends when the process that started it does.
int serve_until_input_ends(Session& session, const LoopbackOptions& options);

}  // namespace ui

/*
 * Tests that SerialGate holds work queued during a running call until that call returns, runs it
 * in queue order, lets run_now run at once, and stays free after a throw.
 */
#include "serial_gate.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SerialGate, WorkArrivingDuringACallWaitsForItInOrder) {
  ui::SerialGate gate;
  std::string log;
  gate.run_or_defer([&] {
    log += "a(";
    // As from a nested main loop inside the call:
    gate.run_or_defer([&] {
      log += "b(";
      gate.run_or_defer([&] { log += "d"; });
      log += ")";
    });
    gate.run_or_defer([&] { log += "c"; });
    gate.run_now([&] { log += "now"; });
    log += ")";
  });
  // Tracing the order, d is queued inside b and runs after c, which was queued earlier by a.
  EXPECT_EQ(log, "a(now)b()cd");
  EXPECT_FALSE(gate.busy());
}

TEST(SerialGate, StaysUsableAfterAnException) {
  ui::SerialGate gate;
  EXPECT_THROW(gate.run_or_defer([] { throw 1; }), int);
  bool ran = false;
  gate.run_or_defer([&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace

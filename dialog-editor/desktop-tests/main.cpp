// The desktop tests share one Xvfb server; each starts the editor anew.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "desktop_test_session.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  // No session bus here: the editor's GTK keeps its settings in memory.
  ::setenv("GSETTINGS_BACKEND", "memory", 1);
  ::setenv("NO_AT_BRIDGE", "1", 1);
  // Before any thread or process starts, so that they all share the one core.
  const ui::testing::DesktopTestSession session(::testing::GTEST_FLAG(repeat));
  if (!session.ok()) {
    std::fprintf(stderr, "%s\n", session.error().c_str());
    return 1;
  }
  return RUN_ALL_TESTS();
}

// The desktop tests share one Xvfb server and one GTK initialisation.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "desktop_test_session.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  // No session bus here: keep GTK's settings (the file chooser writes some) in memory.
  ::setenv("GSETTINGS_BACKEND", "memory", 1);
  // Before any thread or process starts, so that they all share the one core.
  const ui::testing::DesktopTestSession session(::testing::GTEST_FLAG(repeat));
  if (!session.ok()) {
    std::fprintf(stderr, "%s\n", session.error().c_str());
    return 1;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "cannot open display %s\n", session.display().name().c_str());
    return 1;
  }
  return RUN_ALL_TESTS();
}

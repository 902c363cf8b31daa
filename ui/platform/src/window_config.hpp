#pragma once
// The main window as the program describes it. Everything not named here is the window
// system's default: visible, focused, resizable, decorated, not maximised.

#include <string>

namespace ui {

struct WindowConfig {
  std::string title;
  int width = 800;  // inner size, logical pixels
  int height = 600;
  bool kept_above = false;  // never kept below either
};

}  // namespace ui

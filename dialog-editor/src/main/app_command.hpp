#pragma once
// A File-menu command on its way from the menu handler to the command task.

#include <filesystem>
#include <variant>

#include "dialog_resource.hpp"

namespace editor {

struct AppCommand {
  struct New {};
  // The resource was read from `path`, parsed and validated before it was sent.
  struct Open {
    std::filesystem::path path;
    common::DialogResource resource;
  };
  struct Save {};
  struct SaveAs {
    std::filesystem::path path;
  };

  std::variant<New, Open, Save, SaveAs> value;
};

}  // namespace editor

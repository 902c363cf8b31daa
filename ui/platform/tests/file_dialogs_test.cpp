#include "file_dialogs.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the global dialog backend hook: a scripted backend sees each request's kind, title and
// filter and its answer comes back unchanged, and with no backend both dialogs report cancel. Each
// test restores the backend it replaced, since the slot is shared by the process.
TEST(FileDialogs, ScriptedBackendAnswersAndSeesTheRequest) {
  std::vector<ui::FileDialogRequest> asked;
  ui::FileDialogBackend before =
      ui::set_file_dialog_backend([&](const ui::FileDialogRequest& request) {
        asked.push_back(request);
        // Save answers nullopt, the same value a user cancel gives, so the second call must come
        // back empty.
        return request.kind == ui::FileDialogKind::Open
                   ? std::optional<std::filesystem::path>("/tmp/in.toml")
                   : std::nullopt;
      });

  EXPECT_EQ(ui::open_file_dialog("Open it", {"TOML", {"toml"}}),
            std::filesystem::path("/tmp/in.toml"));
  EXPECT_EQ(ui::save_file_dialog("Save it", {"TOML", {"toml"}}), std::nullopt);

  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].kind, ui::FileDialogKind::Open);
  EXPECT_EQ(asked[0].title, "Open it");
  EXPECT_EQ(asked[0].filter.name, "TOML");
  EXPECT_EQ(asked[0].filter.extensions, std::vector<std::string>{"toml"});
  EXPECT_EQ(asked[1].kind, ui::FileDialogKind::Save);
  EXPECT_EQ(asked[1].title, "Save it");

  ui::set_file_dialog_backend(before);
}

TEST(FileDialogs, WithoutBackendEveryDialogIsCancelled) {
  ui::FileDialogBackend before = ui::set_file_dialog_backend(nullptr);
  EXPECT_EQ(ui::open_file_dialog("Open", {"TOML", {"toml"}}), std::nullopt);
  EXPECT_EQ(ui::save_file_dialog("Save", {"TOML", {"toml"}}), std::nullopt);
  ui::set_file_dialog_backend(before);
}

}  // namespace

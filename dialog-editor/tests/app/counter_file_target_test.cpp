#include <gtest/gtest.h>

#include "main/save_dialog_resource.hpp"
#include "resource_builders.hpp"
#include "temp_folder.hpp"

namespace editor {
namespace {

using common::testing_support::TempFolder;
using namespace testing_support;

// The counter file, named directly or through a link, never takes a resource, and no id is taken
// for the attempt.
TEST(CounterFileTarget, IsRefusedUnderAnyName) {
  TempFolder folder;
  folder.write("_meta.toml", "id_counter = 5\n");
  std::filesystem::create_symlink("_meta.toml", folder.path() / "alias.toml");
  for (const char* name : {"_meta.toml", "alias.toml"}) {
    SCOPED_TRACE(name);
    auto resource = resource_of(1, {say_node(1, -1)});
    const auto saved = save_dialog_resource(folder.path() / name, resource);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message,
              "_meta.toml is the folder's resource id counter and cannot hold a dialog resource");
    EXPECT_EQ(resource.id, common::kNoResourceId);
    EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 5\n");
  }
}

}  // namespace
}  // namespace editor

#include "main/save_dialog_resource.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "resource_builders.hpp"
#include "temp_folder.hpp"
#include "toml_writer.hpp"

namespace editor {
namespace {

using common::testing_support::TempFolder;
using namespace testing_support;

struct Save {
  common::Result<void> result;
  std::string output;
};

Save save_capturing(const std::filesystem::path& target, common::DialogResource& resource) {
  ::testing::internal::CaptureStdout();
  auto result = save_dialog_resource(target, resource);
  return {std::move(result), ::testing::internal::GetCapturedStdout()};
}

common::DialogResource sample(std::int64_t id) {
  auto resource =
      resource_of(1, {say_node(1, 2, common::NodeMeta{160, 160, 300.0, {}}), say_node(2, -1)});
  resource.id = id;
  return resource;
}

TEST(SaveDialogResource, ResourceWithAnIdLeavesTheCounterAlone) {
  TempFolder folder;
  auto resource = sample(12);
  const Save save = save_capturing(folder.path() / "talk.toml", resource);
  ASSERT_TRUE(save.result) << save.result.error().message;
  EXPECT_EQ(resource.id, 12);
  EXPECT_EQ(folder.read("talk.toml"), common::dialog_resource_to_toml(resource));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"talk.toml"});
  EXPECT_EQ(save.output, "");
}

TEST(SaveDialogResource, NewResourceTakesTheNextIdOfTheFolder) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::int64_t id;
    const char* diagnostics;
  } cases[] = {
      {"counter file above the others",
       {{"_meta.toml", "id_counter = 41\n"}, {"other.toml", "id = 30\n"}},
       42,
       ""},
      {"no counter file",
       {{"a.toml", "id = 8\n"}},
       9,
       "Meta file did not exist. Creating a new one.\n"},
      {"empty folder", {}, 1, "Meta file did not exist. Creating a new one.\n"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    for (const auto& [name, content] : c.files) folder.write(name, content);
    auto resource = sample(-1);
    ::testing::internal::CaptureStderr();
    const Save save = save_capturing(folder.path() / "talk.toml", resource);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.diagnostics) << c.name;
    ASSERT_TRUE(save.result) << c.name << ": " << save.result.error().message;
    EXPECT_EQ(resource.id, c.id) << c.name;
    EXPECT_EQ(folder.read("_meta.toml"), "id_counter = " + std::to_string(c.id) + "\n") << c.name;
    EXPECT_EQ(folder.read("talk.toml"), common::dialog_resource_to_toml(resource)) << c.name;
    EXPECT_EQ(save.output, "Assigned new resource ID: " + std::to_string(c.id) + "\n") << c.name;
  }
}

TEST(SaveDialogResource, OnlyMinusOneMeansNoId) {
  TempFolder folder;
  for (std::int64_t id : {0, -5}) {
    auto resource = sample(id);
    const Save save = save_capturing(folder.path() / "talk.toml", resource);
    ASSERT_TRUE(save.result) << save.result.error().message;
    EXPECT_EQ(resource.id, id);
  }
  EXPECT_EQ(folder.names(), std::vector<std::string>{"talk.toml"});
}

TEST(SaveDialogResource, CounterErrorsArePassedUpUnchanged) {
  TempFolder folder;
  folder.write("_meta.toml", "id_counter = \"x\"\n");
  auto resource = sample(-1);
  ::testing::internal::CaptureStderr();
  const Save save = save_capturing(folder.path() / "talk.toml", resource);
  ::testing::internal::GetCapturedStderr();
  ASSERT_FALSE(save.result);
  EXPECT_EQ(save.result.error().message, "Failed to get id_counter from meta file");
  EXPECT_EQ(resource.id, -1);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"_meta.toml"});
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = \"x\"\n");
}

TEST(SaveDialogResource, RootTargetHasNoParentFolder) {
  auto resource = sample(-1);
  const Save save = save_capturing("/", resource);
  ASSERT_FALSE(save.result);
  EXPECT_EQ(save.result.error().message, "Could not determine parent directory");
}

TEST(SaveDialogResource, FolderPathThatIsNotUtf8FailsInsteadOfStopping) {
  TempFolder folder;
  const std::filesystem::path odd = folder.path() / "caf\xe9";
  std::filesystem::create_directory(odd);
  auto resource = sample(-1);
  const Save save = save_capturing(odd / "talk.toml", resource);
  ASSERT_FALSE(save.result);
  EXPECT_EQ(save.result.error().message,
            "Could not assign a resource ID: the target folder's path is not valid UTF-8 text");
  EXPECT_TRUE(std::filesystem::is_empty(odd));

  // A resource that has its id needs no counter, so such a folder takes it.
  auto known = sample(4);
  EXPECT_TRUE(save_capturing(odd / "talk.toml", known).result);
}

TEST(SaveDialogResource, TargetThatIsAFolderIsRefused) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "talk.toml");
  auto resource = sample(3);
  const Save save = save_capturing(folder.path() / "talk.toml", resource);
  ASSERT_FALSE(save.result);
  EXPECT_EQ(save.result.error().message, "Is a directory");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "talk.toml"));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"talk.toml"});
}

TEST(SaveDialogResource, ReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores permission bits";
  TempFolder folder;
  folder.write("talk.toml", "old content\n");
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  auto resource = sample(3);
  const Save save = save_capturing(folder.path() / "talk.toml", resource);
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  ASSERT_FALSE(save.result);
  EXPECT_EQ(save.result.error().message, "Permission denied");
  EXPECT_EQ(folder.read("talk.toml"), "old content\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"talk.toml"});
}

// Caps the size of files this process may write, so that a write fails part-way, root or not.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit capped = previous_;
    capped.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeCap() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_signal_);
  }

 private:
  rlimit previous_{};
  void (*previous_signal_)(int) = nullptr;
};

// The counter file fits under the cap, the resource does not: the id is used up all the same.
TEST(SaveDialogResource, WriteThatFailsPartWayKeepsTheOldFile) {
  TempFolder folder;
  folder.write("_meta.toml", "id_counter = 6\n");
  folder.write("talk.toml", "old content\n");
  auto resource = sample(-1);
  Save save;
  {
    FileSizeCap cap(16);
    save = save_capturing(folder.path() / "talk.toml", resource);
  }
  ASSERT_FALSE(save.result);
  EXPECT_EQ(save.result.error().message, "File too large");
  EXPECT_EQ(folder.read("talk.toml"), "old content\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"_meta.toml", "talk.toml"}));
  EXPECT_EQ(resource.id, 7);
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 7\n");
}

}  // namespace
}  // namespace editor

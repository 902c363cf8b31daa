// A save killed at a random instant, again and again: the target always holds its old text or
// the new one, whole, and the next save that runs to its end leaves nothing else in the folder.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "main/save_dialog_resource.hpp"
#include "resource_generator.hpp"
#include "temp_folder.hpp"
#include "toml_writer.hpp"

namespace editor {
namespace {

using common::testing_support::TempFolder;

common::DialogResource large_resource(std::uint32_t seed) {
  common::DialogResource resource =
      resource_gen::ResourceGenerator(seed, resource_gen::Profile::Typical).resource(3000);
  resource.id = 5;
  return resource;
}

bool save_quietly(const std::filesystem::path& target, common::DialogResource resource) {
  return static_cast<bool>(save_dialog_resource(target, resource));
}

TEST(SaveKilled, LeavesTheOldTextOrTheNewAndNoLeftoverAfterTheNextSave) {
  TempFolder folder;
  const auto target = folder.path() / "talk.toml";
  const common::DialogResource old_resource = large_resource(1);
  const common::DialogResource new_resource = large_resource(2);
  const std::string old_text = common::dialog_resource_to_toml(old_resource);
  const std::string new_text = common::dialog_resource_to_toml(new_resource);
  ASSERT_NE(old_text, new_text);

  // How long a save in a child takes here, from the fork to its end, so that the kills fall all
  // over it.
  const auto save_in_child = [&] {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(save_quietly(target, new_resource) ? 0 : 1);
    return child;
  };
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(::waitpid(save_in_child(), nullptr, 0) > 0, true);
  const auto one_save = (std::chrono::steady_clock::now() - start) / 3;
  const auto latest = std::chrono::duration_cast<std::chrono::microseconds>(one_save * 6 / 5);

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delay(0, std::max<long>(latest.count(), 1));
  for (int round = 0; round < 30; ++round) {
    folder.write("talk.toml", old_text);
    const pid_t child = save_in_child();
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string text = folder.read("talk.toml");
    ASSERT_TRUE(text == old_text || text == new_text)
        << "round " << round << " (seed " << seed << "): " << text.size() << " bytes";
  }
  ASSERT_TRUE(save_quietly(target, new_resource));
  EXPECT_EQ(folder.read("talk.toml"), new_text);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"talk.toml"});
}

}  // namespace
}  // namespace editor

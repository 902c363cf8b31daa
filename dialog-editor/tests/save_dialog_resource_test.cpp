/*
 * Tests save_dialog_resource against temporary folders. A resource whose id is -1 takes the next
 * id from the folder's _meta.toml counter, which is created when missing. The target is written as
 * the dialog_resource_to_toml text, and failures come back as Result errors with messages such as
 * "Permission denied". Child processes keep file-size caps, dropped privileges and simultaneous
 * saves apart from the test process. The checks fix which failures happen before an id is taken
 * and which after, and that no extra files remain in either case.
 */
#include "main/save_dialog_resource.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

#include "child_process.hpp"
#include "main/process_signals.hpp"
#include "resource_builders.hpp"
#include "save_temporary.hpp"
#include "temp_folder.hpp"
#include "toml_writer.hpp"

namespace editor {
namespace {

using common::testing_support::ChildOutcome;
using common::testing_support::run_in_child;
using common::testing_support::TempFolder;
using Names = std::vector<std::string>;
using namespace testing_support;

// Holds a save's result together with what it printed to stdout.
struct Save {
  common::Result<void> result;
  std::string output;
};

// Capture starts before the save, so the "Assigned new resource ID" line lands in output instead
// of the test log.
Save save_capturing(const std::filesystem::path& target, common::DialogResource& resource) {
  ::testing::internal::CaptureStdout();
  auto result = save_dialog_resource(target, resource);
  return {std::move(result), ::testing::internal::GetCapturedStdout()};
}

// Node 1 links to node 2 and has metadata with x and y of 160, width 300 and no height. Node 2
// links to -1. The resource id is then overwritten, so each test chooses between a known id and
// -1.
common::DialogResource sample(std::int64_t id) {
  auto resource =
      resource_of(1, {say_node(1, 2, common::NodeMeta{160, 160, 300.0, {}}), say_node(2, -1)});
  resource.id = id;
  return resource;
}

// A known id skips the counter entirely: no _meta.toml appears and nothing is printed.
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

// With _meta.toml present, the id is the counter plus one and other files' ids are ignored (41
// gives 42 despite id = 30). Without it, a.toml's id 8 gives 9 and an empty folder gives 1. Either
// way the counter is rewritten to the id just given out.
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

// 0 and -5 are treated as ids already assigned. They stay unchanged, and no counter file is
// created across either save.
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

// A counter that is not an integer fails the save with the counter's own error. The id stays -1,
// no target is written, and _meta.toml stays byte for byte the same.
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

// "/" has no parent folder, so the save returns an error instead of looking for a counter.
TEST(SaveDialogResource, RootTargetHasNoParentFolder) {
  auto resource = sample(-1);
  const Save save = save_capturing("/", resource);
  ASSERT_FALSE(save.result);
  EXPECT_EQ(save.result.error().message, "Could not determine parent directory");
}

TEST(SaveDialogResource, FolderPathThatIsNotUtf8FailsInsteadOfStopping) {
  TempFolder folder;
  // The folder name holds a byte sequence that is not valid UTF-8, as the expected message states.
  // The save must return that error rather than end the process, and must write nothing there.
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

// The target path is an existing directory. The save fails with the system's message, the
// directory stays empty, and no other file appears next to it.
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

// Throws away the captured stdout for tests that only check the result.
common::Result<void> save_quietly(const std::filesystem::path& target,
                                  common::DialogResource& resource) {
  return save_capturing(target, resource).result;
}

// "message|id" of a save made in a child, or "saved|id".
std::string save_outcome(const std::filesystem::path& target, common::DialogResource resource) {
  auto saved = save_quietly(target, resource);
  // The result comes first and the id second, so "File too large|7" shows at once that the save
  // failed and that id 7 was taken anyway.
  return (saved ? std::string("saved") : saved.error().message) + "|" + std::to_string(resource.id);
}

// The program ignores SIGXFSZ, so a write past the file-size cap fails instead of ending it. The
// counter file fits under the cap, the resource does not: the id is used up all the same. Made
// in a child, where the cap ends with it.
TEST(SaveDialogResource, WritePastTheFileSizeCapFailsAndKeepsTheOldFile) {
  TempFolder folder;
  folder.write("_meta.toml", "id_counter = 6\n");
  folder.write("talk.toml", "old content\n");
  const ChildOutcome child = run_in_child([&] {
    ignore_file_size_signal();
    // A 16-byte cap lets "id_counter = 7\n" (15 bytes) through but not the resource text.
    const rlimit cap{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &cap);
    return save_outcome(folder.path() / "talk.toml", sample(-1));
  });
  // The child must exit normally; ending by SIGXFSZ would mean the signal was not ignored.
  EXPECT_TRUE(child.exited) << "ended by signal " << child.code_or_signal;
  EXPECT_EQ(child.text, "File too large|7");
  EXPECT_EQ(folder.read("talk.toml"), "old content\n");
  // No temporary file is left behind by the failed write.
  EXPECT_EQ(folder.names(), (Names{"_meta.toml", "talk.toml"}));
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 7\n");
}

// A file kept read-only (as version control leaves it) is refused before an id is taken.
TEST(SaveDialogResource, ReadOnlyTargetIsRefusedAndTakesNoId) {
  TempFolder folder;
  const auto target = folder.write("talk.toml", "old content\n");
  std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  // Gives no value when the process cannot switch to an unprivileged user, and the test is then
  // skipped. A root process would pass the permission bits and write anyway.
  const auto outcome = common::testing_support::run_as_unprivileged(
      folder.path(), [&] { return save_outcome(target, sample(-1)); });
  if (!outcome) GTEST_SKIP() << "cannot run as an unprivileged user";
  // -1 shows the refusal came before any id was taken, and no _meta.toml appears.
  EXPECT_EQ(*outcome, "Permission denied|-1");
  EXPECT_EQ(folder.read("talk.toml"), "old content\n");
  EXPECT_EQ(folder.names(), Names{"talk.toml"});
}

TEST(SaveDialogResource, ReadOnlyFolderKeepsTheOldFile) {
  TempFolder folder;
  const auto target = folder.write("talk.toml", "old content\n");
  const auto outcome = common::testing_support::run_as_unprivileged(folder.path(), [&] {
    // The folder loses write permission inside the unprivileged run. Write access is restored
    // before any check, so TempFolder can still clean up even if a check fails.
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    return save_outcome(target, sample(3));
  });
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  if (!outcome) GTEST_SKIP() << "cannot run as an unprivileged user";
  // The known id 3 needs no counter, so the error comes from writing the target itself.
  EXPECT_EQ(*outcome, "Permission denied|3");
  EXPECT_EQ(folder.read("talk.toml"), "old content\n");
  EXPECT_EQ(folder.names(), Names{"talk.toml"});
}

// a.toml and b.toml point at each other. The loop is reported before an id is taken, so the id
// stays -1 and no _meta.toml is created.
TEST(SaveDialogResource, LinkLoopIsRefusedAndTakesNoId) {
  TempFolder folder;
  std::filesystem::create_symlink("b.toml", folder.path() / "a.toml");
  std::filesystem::create_symlink("a.toml", folder.path() / "b.toml");
  auto resource = sample(-1);
  const auto saved = save_quietly(folder.path() / "a.toml", resource);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message, "Too many levels of symbolic links");
  EXPECT_EQ(resource.id, -1);
  EXPECT_EQ(folder.names(), (Names{"a.toml", "b.toml"}));
}

// The link points at a file that does not exist. The save creates real.toml through the link and
// leaves talk.toml a link instead of replacing it with a plain file.
TEST(SaveDialogResource, LinkToAMissingFileCreatesIt) {
  TempFolder folder;
  std::filesystem::create_symlink("real.toml", folder.path() / "talk.toml");
  auto resource = sample(-1);
  ASSERT_TRUE(save_quietly(folder.path() / "talk.toml", resource));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "talk.toml"));
  EXPECT_EQ(folder.read("real.toml"), common::dialog_resource_to_toml(resource));
  EXPECT_EQ(folder.names(), (Names{"_meta.toml", "real.toml", "talk.toml"}));
}

// 80 three-byte sequences plus ".toml" make 245 bytes, and 250 'n's plus ".toml" make 255 bytes,
// the usual name limit on Linux file systems.
TEST(SaveDialogResource, NamesUpToTheFileSystemsLimitSave) {
  std::string cjk;
  for (int i = 0; i < 80; ++i) cjk += "\xE5\xAF\xB9";
  for (const std::string& name : {cjk + ".toml", std::string(250, 'n') + ".toml"}) {
    // Traces each case by its byte length, not by the name, since one name is not printable ASCII.
    SCOPED_TRACE(name.size());
    TempFolder folder;
    auto resource = sample(-1);
    const auto saved = save_quietly(folder.path() / name, resource);
    ASSERT_TRUE(saved) << saved.error().message;
    EXPECT_EQ(folder.read(name), common::dialog_resource_to_toml(resource));
    EXPECT_EQ(folder.names(), (Names{"_meta.toml", name}));
  }
}

// What saves cut off earlier left behind (one cut inside a character, one with a higher id, one
// of an earlier version's names) neither stops nor raises the id, and the save clears it away.
TEST(SaveDialogResource, LeftoversOfEarlierSavesAreIgnoredThenRemoved) {
  TempFolder folder;
  folder.write("_meta.toml", "id_counter = 2\n");
  // Both leftovers carry ids (90, 91) above the counter; the first ends inside a multi-byte
  // character.
  folder.write(common::random_temporary_name(), "id = 90\nnodes = [\"\xE5\xAF");
  folder.write(common::random_temporary_name(), "id = 91\n");
  folder.write(".talk.toml.tmp-1-0", "id = 92\n\xE5");
  auto resource = sample(-1);
  const auto saved = save_quietly(folder.path() / "talk.toml", resource);
  ASSERT_TRUE(saved) << saved.error().message;
  // 3 is the counter 2 plus one, untouched by the leftovers' 90, 91 and 92.
  EXPECT_EQ(resource.id, 3);
  // Every leftover is removed by the save, whatever its name pattern.
  EXPECT_EQ(folder.names(), (Names{"_meta.toml", "talk.toml"}));
}

// Two editors saving a new resource into one folder at the same instant: the second waits for
// the first's counter and takes the next id.
TEST(SaveDialogResource, SavesFromSeveralProcessesAtOnceTakeDistinctIds) {
  // Three rounds of four processes give the race several chances to show up.
  constexpr int kProcesses = 4;
  for (int round = 0; round < 3; ++round) {
    TempFolder folder;
    int go[2];
    // The pipe acts as a start gate. Each child blocks in read until every write end is closed,
    // and then read returns at end of file for all of them together.
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
      const pid_t pid = ::fork();
      // The child closes its own copy of the write end first, or its read would wait on itself
      // forever.
      if (pid == 0) {
        ::close(go[1]);
        char byte;
        (void)::read(go[0], &byte, 1);  // all start together when the pipe closes
        auto resource = sample(-1);
        // The exit status carries the id given out (1 to 4 fit in a status byte). A failure exits
        // with 100, which breaks the expected set.
        const auto saved =
            save_quietly(folder.path() / ("talk" + std::to_string(i) + ".toml"), resource);
        ::_exit(saved ? static_cast<int>(resource.id) : 100);
      }
      children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    // Exactly {1, 2, 3, 4} means no id was given twice and none was skipped, and the counter ends
    // at 4.
    std::set<int> ids;
    for (const pid_t pid : children) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      ids.insert(WEXITSTATUS(status));
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4})) << "round " << round;
    EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 4\n");
  }
}

}  // namespace
}  // namespace editor

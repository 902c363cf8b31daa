/*
 * Tests write_file_atomically in a real temporary folder: a write creates or replaces the target
 * whole, keeps its permissions and leaves no temporary file, both with the unnamed-first and the
 * named way of making the temporary. Further cases follow symbolic links to the file they end at,
 * and refuse loops, folders and missing folders without touching anything. A write cut off by a
 * file-size cap or refused by permissions must keep the old file. Faults that would outlast a test
 * are made in a forked child through run_in_child or run_as_unprivileged.
 */
#include "atomic_write.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "temp_folder.hpp"

namespace common {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildOutcome;
using testing_support::run_in_child;
using testing_support::TempFolder;

using Names = std::vector<std::string>;

// Both ways of making the temporary file: unnamed where the file system has it, and named.
struct Way {
  const char* name;
  bool unnamed_first;
};

class WriteFileAtomically : public testing::TestWithParam<Way> {
 protected:
  // Writes use the parameter's way and the real random name source, so only how the temporary is
  // made differs between instantiations.
  TemporaryNaming naming() const { return {GetParam().unnamed_first, random_temporary_name}; }
  Result<void> write(const fs::path& path, std::string_view text) const {
    return write_file_atomically(path, text, naming());
  }
  TempFolder folder;
};

TEST_P(WriteFileAtomically, CreatesAndReplacesLeavingNoTemporary) {
  const fs::path target = folder.path() / "out.toml";
  ASSERT_TRUE(write(target, "first\n"));
  EXPECT_EQ(folder.read("out.toml"), "first\n");
  // Narrowing the mode before the second write checks that the replacement carries the old file's
  // permissions.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(write(target, "second\n"));
  EXPECT_EQ(folder.read("out.toml"), "second\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(folder.names(), Names{"out.toml"});
}

// The temporary name does not grow with the target's, so any name the file system takes works.
TEST_P(WriteFileAtomically, NamesAsLongAsTheFileSystemTakes) {
  std::string cjk;
  // 80 three-byte characters make 240 bytes, 245 with `.toml`; the other name is 250 + 5 = 255
  // bytes.
  for (int i = 0; i < 80; ++i) cjk += "\xE5\xAF\xB9";  // 80 characters of 3 bytes
  for (const std::string& name : {cjk + ".toml", std::string(250, 'n') + ".toml"}) {
    SCOPED_TRACE(name.size());
    ASSERT_TRUE(write(folder.path() / name, "old\n"));
    ASSERT_TRUE(write(folder.path() / name, "new\n"));
    EXPECT_EQ(folder.read(name), "new\n");
    EXPECT_EQ(folder.names(), Names{name});
    // Removing the file leaves the folder empty, so the next name's check again expects one entry.
    fs::remove(folder.path() / name);
  }
}

// A leftover of an earlier write that has the name drawn next is neither reused nor touched.
TEST_P(WriteFileAtomically, TakenTemporaryNameIsNotReused) {
  const std::string taken = random_temporary_name();
  const std::string fresh = random_temporary_name();
  folder.write(taken, "someone else's\n");
  int drawn = 0;
  // The first draw returns the taken name and the second a fresh one, so drawn == 2 shows the
  // writer drew again instead of overwriting the leftover.
  const TemporaryNaming naming{GetParam().unnamed_first,
                               [&] { return ++drawn == 1 ? taken : fresh; }};
  ASSERT_TRUE(write_file_atomically(folder.path() / "out.toml", "text\n", naming));
  EXPECT_EQ(drawn, 2);
  EXPECT_EQ(folder.read("out.toml"), "text\n");
  EXPECT_EQ(folder.read(taken), "someone else's\n");
  // Two entries: the target and the untouched leftover, with no temporary left over.
  EXPECT_EQ(folder.names().size(), 2u);
}

// A write cut off part-way (here by a file-size cap, made in a child so that it ends with it)
// keeps the old file and leaves nothing else.
TEST_P(WriteFileAtomically, FailedWriteLeavesOnlyTheOldFile) {
  folder.write("out.toml", "old\n");
  const ChildOutcome child = run_in_child([&] {
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which would end the child; ignored, the write fails
    // with EFBIG instead, and the child returns that message as text.
    std::signal(SIGXFSZ, SIG_IGN);
    // A 64-byte cap makes the 4096-byte write fail part-way.
    const rlimit cap{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &cap);
    auto written = write(folder.path() / "out.toml", std::string(4096, 'x'));
    return written ? std::string("written") : written.error().message;
  });
  // exited is true only when no signal ended the child, so the cap was met as an error return.
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.text, std::strerror(EFBIG));
  EXPECT_EQ(folder.read("out.toml"), "old\n");
  EXPECT_EQ(folder.names(), Names{"out.toml"});
}

INSTANTIATE_TEST_SUITE_P(Ways, WriteFileAtomically,
                         testing::Values(Way{"Unnamed", true}, Way{"Named", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through symbolic links: the file at the end of the chain is written, wherever it is missing
// but its folder exists; the links stay.
struct LinkCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> links;  // name, what it points at
  const char* written;                                     // the file that gets the text
};

class WriteThroughLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(WriteThroughLinks, WritesTheFileTheLinksEndAt) {
  TempFolder folder;
  fs::create_directory(folder.path() / "sub");
  folder.write("real.toml", "old\n");
  // Link targets are relative, so each resolves against the folder that holds the link.
  for (const auto& [name, to] : GetParam().links) fs::create_symlink(to, folder.path() / name);
  ASSERT_TRUE(write_file_atomically(folder.path() / "link.toml", "new\n"));
  EXPECT_EQ(folder.read(GetParam().written), "new\n");
  for (const auto& [name, to] : GetParam().links) {
    // Each link must still be a link: the new file went to the chain's end, not over a link.
    EXPECT_TRUE(fs::is_symlink(folder.path() / name)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteThroughLinks,
    testing::Values(LinkCase{"ToAFile", {{"link.toml", "real.toml"}}, "real.toml"},
                    LinkCase{"ToAMissingFile", {{"link.toml", "new.toml"}}, "new.toml"},
                    LinkCase{
                        "ToAMissingFileInAFolder", {{"link.toml", "sub/new.toml"}}, "sub/new.toml"},
                    LinkCase{"ThroughAChain",
                             {{"link.toml", "middle.toml"}, {"middle.toml", "real.toml"}},
                             "real.toml"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> links;
  int error;
};

class WriteThroughLinksRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(WriteThroughLinksRefused, TouchesNothing) {
  TempFolder folder;
  for (const auto& [name, to] : GetParam().links) fs::create_symlink(to, folder.path() / name);
  // Names are taken before the write, to show a refused write adds and removes nothing.
  const Names before = folder.names();
  auto written = write_file_atomically(folder.path() / "link.toml", "new\n");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, std::strerror(GetParam().error));
  EXPECT_EQ(folder.names(), before);
  for (const auto& [name, to] : GetParam().links) EXPECT_TRUE(fs::is_symlink(folder.path() / name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteThroughLinksRefused,
    testing::Values(
        RefusedCase{"Loop", {{"link.toml", "other.toml"}, {"other.toml", "link.toml"}}, ELOOP},
        RefusedCase{"ToItself", {{"link.toml", "link.toml"}}, ELOOP},
        RefusedCase{"IntoAMissingFolder", {{"link.toml", "gone/new.toml"}}, ENOENT},
        RefusedCase{"ToAFolder", {{"link.toml", "."}}, EISDIR}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriteFileAtomicallyRefuses, FolderTargetStaysUntouched) {
  TempFolder folder;
  // The target is a folder with content, which a refused write must neither replace nor empty.
  fs::create_directory(folder.path() / "out.toml");
  folder.write("out.toml/inside", "kept");
  auto written = write_file_atomically(folder.path() / "out.toml", "text");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, std::strerror(EISDIR));
  EXPECT_EQ(folder.read("out.toml/inside"), "kept");
  EXPECT_EQ(folder.names(), Names{"out.toml"});
}

TEST(WriteFileAtomicallyRefuses, MissingFolder) {
  TempFolder folder;
  auto written = write_file_atomically(folder.path() / "gone" / "out.toml", "text");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, std::strerror(ENOENT));
}

// What the user may not write is refused, not replaced by the rename.
std::optional<std::string> write_as_a_user(const TempFolder& folder, const fs::path& target) {
  // Runs in a child, as an unprivileged user when the test runs as root, since root passes mode
  // checks; none when that cannot be arranged.
  return testing_support::run_as_unprivileged(folder.path(), [&] {
    auto written = write_file_atomically(target, "new\n");
    return written ? std::string("written") : written.error().message;
  });
}

TEST(WriteFileAtomicallyRefuses, ReadOnlyTargetInAWritableFolder) {
  TempFolder folder;
  const fs::path target = folder.write("out.toml", "old\n");
  // The folder stays writable, so a rename could still replace the file; expecting EACCES shows
  // the target's own mode refuses the write.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto outcome = write_as_a_user(folder, target);
  if (!outcome) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_EQ(*outcome, std::strerror(EACCES));
  EXPECT_EQ(folder.read("out.toml"), "old\n");
  EXPECT_EQ(folder.names(), Names{"out.toml"});
}

TEST(WriteFileAtomicallyRefuses, ReadOnlyFolderKeepsTheOldFile) {
  TempFolder folder;
  const fs::path target = folder.write("out.toml", "old\n");
  // Without write permission on the folder, no temporary can be made beside the target.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto outcome = write_as_a_user(folder, target);
  // The mode is restored before any skip or assertion, so the folder can still be removed when the
  // test ends.
  fs::permissions(folder.path(), fs::perms::owner_all);
  if (!outcome) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_EQ(*outcome, std::strerror(EACCES));
  EXPECT_EQ(folder.read("out.toml"), "old\n");
  EXPECT_EQ(folder.names(), Names{"out.toml"});
}

}  // namespace
}  // namespace common

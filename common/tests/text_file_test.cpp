#include "text_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace common {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

TEST(ReadTextFile, ReturnsTheWholeText) {
  TempFolder folder;
  const std::string text = "id = 1\n# Grüße 🐉\n" + std::string(100000, 'x');
  auto read = read_text_file(folder.write("a.toml", text));
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(*read, text);
}

TEST(ReadTextFile, FailuresCarryTheOsText) {
  TempFolder folder;
  fs::create_directory(folder.path() / "sub");
  auto missing = read_text_file(folder.path() / "missing.toml");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, std::strerror(ENOENT));
  auto directory = read_text_file(folder.path() / "sub");
  ASSERT_FALSE(directory);
  EXPECT_EQ(directory.error().message, std::strerror(EISDIR));
}

// A pipe would block a plain read until some writer came along.
TEST(ReadTextFile, RefusesAPipeInsteadOfWaiting) {
  TempFolder folder;
  const fs::path pipe = folder.path() / "pipe.toml";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto read = read_text_file(pipe);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().message, "not a regular file");
}

TEST(ReadTextFile, RefusesContentThatIsNotUtf8) {
  TempFolder folder;
  auto read = read_text_file(folder.write("b.toml", "id = 1\n\xff\n"));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().message, "file content is not valid UTF-8 text");
}

TEST(IsValidUtf8, AcceptsOnlyWellFormedSequences) {
  struct Case {
    std::string text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"", true},
      {"plain ascii", true},
      {std::string("nul\0byte", 8), true},
      {"\xC3\xBC \xE4\xB8\x96 \xF0\x9F\x90\x89", true},  // two, three and four bytes
      {"\xF4\x8F\xBF\xBF", true},                        // the last code point
      {"\x80", false},                                   // stray continuation byte
      {"\xC3", false},                                   // cut short
      {"\xE4\xB8", false},
      {"\xC0\xAF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // past the last code point
      {"\xF8\x88\x80\x80\x80", false},
      {"\xC3\x28", false},  // lead byte without continuation
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_valid_utf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(WriteFileAtomically, CreatesAndReplacesLeavingNoTemporary) {
  TempFolder folder;
  const fs::path target = folder.path() / "out.toml";
  ASSERT_TRUE(write_file_atomically(target, "first\n"));
  EXPECT_EQ(folder.read("out.toml"), "first\n");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(write_file_atomically(target, "second\n"));
  EXPECT_EQ(folder.read("out.toml"), "second\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"out.toml"});
}

TEST(WriteFileAtomically, WritesThroughALinkAndKeepsTheLink) {
  TempFolder folder;
  folder.write("real.toml", "old\n");
  fs::create_symlink("real.toml", folder.path() / "link.toml");
  ASSERT_TRUE(write_file_atomically(folder.path() / "link.toml", "new\n"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link.toml"));
  EXPECT_EQ(folder.read("real.toml"), "new\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"link.toml", "real.toml"}));
}

TEST(WriteFileAtomically, FolderTargetFailsAndStaysUntouched) {
  TempFolder folder;
  fs::create_directory(folder.path() / "out.toml");
  folder.write("out.toml/inside", "kept");
  auto written = write_file_atomically(folder.path() / "out.toml", "text");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, std::strerror(EISDIR));
  EXPECT_EQ(folder.read("out.toml/inside"), "kept");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"out.toml"});
}

TEST(WriteFileAtomically, MissingFolderFails) {
  TempFolder folder;
  auto written = write_file_atomically(folder.path() / "gone" / "out.toml", "text");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, std::strerror(ENOENT));
}

TEST(WriteFileAtomically, ReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  TempFolder folder;
  folder.write("out.toml", "old\n");
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  auto written = write_file_atomically(folder.path() / "out.toml", "new\n");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, std::strerror(EACCES));
  EXPECT_EQ(folder.read("out.toml"), "old\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"out.toml"});
}

}  // namespace
}  // namespace common

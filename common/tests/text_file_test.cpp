/*
 * Tests read_text_file on real files: the whole content on success, the operating system's
 * strerror text on failure, and fixed messages for a named pipe and for content that is not UTF-8.
 * Then is_valid_utf8 is run on a table of well-formed and malformed byte sequences.
 */
#include "text_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  // Multibyte characters plus 100000 bytes, so a read that kept only part of the file or altered
  // non-ASCII bytes would not match.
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
  // Compared with strerror so the expected text matches whatever the platform prints.
  EXPECT_EQ(missing.error().message, std::strerror(ENOENT));
  auto directory = read_text_file(folder.path() / "sub");
  ASSERT_FALSE(directory);
  EXPECT_EQ(directory.error().message, std::strerror(EISDIR));
}

// A pipe would block a plain read until some writer came along.
TEST(ReadTextFile, RefusesAPipeInsteadOfWaiting) {
  TempFolder folder;
  const fs::path pipe = folder.path() / "pipe.toml";
  // With no writer, opening this pipe for reading would block, so a reader that opened it plainly
  // would hang the test instead of failing it.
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
  // The NUL entry is built with an explicit length so the NUL and the bytes after it stay in the
  // string.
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
  // PrintToString shows the failing case with its bytes escaped.
  for (const Case& c : cases)
    EXPECT_EQ(is_valid_utf8(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace common

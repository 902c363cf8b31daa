/*
 * Tests MetaFile, the id counter kept in a folder's _meta.toml. load reads the counter, scans the
 * folder's other entries for an integer id, raises the counter to the largest id found and writes
 * the file when it was missing or raised. Messages about skipped entries go to standard error and
 * are captured so they can be compared exactly. Other cases cover which entries end the load,
 * which are passed over silently, broken counter files that are refused and left as they were,
 * running out of ids at the largest int64, and save replacing the file whole.
 */
#include "meta_file.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "save_temporary.hpp"
#include "temp_folder.hpp"
#include "toml_document.hpp"

namespace common {
namespace {

using testing_support::TempFolder;

constexpr auto kMaxId = std::numeric_limits<std::int64_t>::max();

// Loads the folder's counter and returns what the load wrote to the standard error stream.
struct Loaded {
  Result<MetaFile> meta;
  std::string errors;
};

Loaded load_capturing(const std::filesystem::path& dir) {
  // Capture starts just before the load, so only its messages are collected.
  testing::internal::CaptureStderr();
  auto meta = MetaFile::load(dir);
  return {std::move(meta), testing::internal::GetCapturedStderr()};
}

// Entries are scanned in directory order, which is not fixed, so messages are compared as sorted
// lines.
std::vector<std::string> sorted_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string parse_report(const std::string& text) {
  auto parsed = parse_toml_document(text);
  // Builds the expected report from parse_toml_document for text that must not parse; the EXPECT
  // flags a case that does parse.
  EXPECT_FALSE(parsed);
  return parsed ? std::string() : parsed.error().message;
}

class MetaFileTest : public testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(MetaFileTest, MissingCounterFileIsCreatedThenRaisedByTheScan) {
  folder.write("a.toml", "id = 3\n");
  folder.write("b.toml", "id = 8\nentry_node_id = 1\n");
  Loaded loaded = load_capturing(folder.path());
  ASSERT_TRUE(loaded.meta) << loaded.meta.error().message;
  EXPECT_EQ(loaded.errors, "Meta file did not exist. Creating a new one.\n");
  EXPECT_EQ(loaded.meta->dir, folder.path());
  EXPECT_EQ(loaded.meta->id_counter, 8);
  // Only the counter line is written, with 8 taken from b.toml.
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 8\n");

  MetaFile meta = *loaded.meta;
  // take_next_id raises the counter and returns it; save then writes 9.
  EXPECT_EQ(*meta.take_next_id(), 9);
  ASSERT_TRUE(meta.save());
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 9\n");
  // The save leaves no temporary behind.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"_meta.toml", "a.toml", "b.toml"}));
}

TEST_F(MetaFileTest, EmptyFolderStartsAtZero) {
  Loaded loaded = load_capturing(folder.path());
  ASSERT_TRUE(loaded.meta);
  EXPECT_EQ(loaded.meta->id_counter, 0);
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 0\n");
  // A fresh counter of 0 hands out 1 first.
  EXPECT_EQ(*loaded.meta->take_next_id(), 1);
}

// The counter file is left byte for byte as it was when nothing raises the counter.
struct KeptCase {
  const char* name;
  const char* meta;
  std::vector<const char*> ids;
  std::int64_t counter;
};

// Names the case in failure output instead of dumping its fields.
void PrintTo(const KeptCase& c, std::ostream* os) {
  *os << c.name;
}

class MetaFileKeeps : public testing::TestWithParam<KeptCase> {};

TEST_P(MetaFileKeeps, CounterWithoutWrite) {
  TempFolder folder;
  folder.write("_meta.toml", GetParam().meta);
  int n = 0;
  for (const char* id : GetParam().ids) {
    folder.write("r" + std::to_string(n++) + ".toml", std::string("id = ") + id + "\n");
  }
  Loaded loaded = load_capturing(folder.path());
  ASSERT_TRUE(loaded.meta) << loaded.meta.error().message;
  EXPECT_EQ(loaded.errors, "");
  EXPECT_EQ(loaded.meta->id_counter, GetParam().counter);
  EXPECT_EQ(folder.read("_meta.toml"), GetParam().meta);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetaFileKeeps,
    testing::Values(KeptCase{"HigherThanEveryId", "id_counter=20 # kept\n", {"12", "3"}, 20},
                    KeptCase{"EqualToAnId", "id_counter = 12\n", {"12"}, 12},
                    KeptCase{"NegativeIdsNeverRaise", "id_counter=0\n", {"-1", "-5"}, 0},
                    KeptCase{"OtherKeysAreIgnored", "note = \"x\"\nid_counter = 4\n", {}, 4},
                    KeptCase{"NegativeCounterCountsAsZero", "id_counter = -40\n", {"-3"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetaFileTest, RaisedCounterRewritesOnlyTheCounterLine) {
  // A raise writes only `id_counter = N`, so the comment and the other key are dropped.
  folder.write("_meta.toml", "# hand-edited\nid_counter = 2\nnote = 'x'\n");
  folder.write("r.toml", "id = 5\n");
  Loaded loaded = load_capturing(folder.path());
  ASSERT_TRUE(loaded.meta);
  EXPECT_EQ(loaded.meta->id_counter, 5);
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 5\n");
}

TEST_F(MetaFileTest, NegativeCounterNeverHandsOutAnIdAtOrBelowZeroOrAlreadyPresent) {
  folder.write("_meta.toml", "id_counter = -40\n");
  folder.write("r.toml", "id = -3\n");
  Loaded loaded = load_capturing(folder.path());
  ASSERT_TRUE(loaded.meta);
  // The negative counter counts as 0, so the first id is 1, not -39.
  EXPECT_EQ(*loaded.meta->take_next_id(), 1);

  folder.write("s.toml", "id = 4\n");
  loaded = load_capturing(folder.path());
  ASSERT_TRUE(loaded.meta);
  // Id 4 now raises the counter to 4, so 5 comes next.
  EXPECT_EQ(*loaded.meta->take_next_id(), 5);
}

TEST_F(MetaFileTest, UnusableEntriesAreReportedAndSkipped) {
  // Four bad entries: one not TOML, one with no id, one with a text id and one with a float id.
  // Only an integer id counts, so good.toml's 6 sets the counter.
  const std::string not_toml = "just some notes\nwith = = signs\n";
  folder.write("_meta.toml", "id_counter = 1\n");
  const auto notes = folder.write("notes.txt", not_toml);
  const auto no_id = folder.write("no_id.toml", "entry_node_id = 1\n");
  const auto text_id = folder.write("text_id.toml", "id = \"9\"\n");
  const auto float_id = folder.write("float_id.toml", "id = 9.0\n");
  folder.write("good.toml", "id = 6\n");
  Loaded loaded = load_capturing(folder.path());
  ASSERT_TRUE(loaded.meta);
  EXPECT_EQ(loaded.meta->id_counter, 6);
  const std::string expected = "Failed to parse " + notes.string() + ": " + parse_report(not_toml) +
                               "\n" + "Failed to get id from " + no_id.string() + "\n" +
                               "Failed to get id from " + text_id.string() + "\n" +
                               "Failed to get id from " + float_id.string() + "\n";
  EXPECT_EQ(sorted_lines(loaded.errors), sorted_lines(expected));
  // The parse message must start with the line position, not only match the parser's text.
  EXPECT_NE(loaded.errors.find("Failed to parse " + notes.string() + ": TOML parse error at line"),
            std::string::npos);
}

// Entries that cannot be read as text end the load with the read error; what was written stays.
TEST_F(MetaFileTest, SubFolderEndsTheLoad) {
  folder.write("r.toml", "id = 3\n");
  // A folder cannot be read as a file, so it ends the load with EISDIR; the counter file, already
  // created before the scan, stays.
  std::filesystem::create_directory(folder.path() / "drafts");
  Loaded loaded = load_capturing(folder.path());
  ASSERT_FALSE(loaded.meta);
  EXPECT_EQ(loaded.meta.error().message,
            "Failed to read " + (folder.path() / "drafts").string() + ": " + std::strerror(EISDIR));
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 0\n");
}

TEST_F(MetaFileTest, BinaryFileEndsTheLoad) {
  folder.write("_meta.toml", "id_counter = 1\n");
  // Bytes that are not UTF-8 end the load, unlike text that only fails to parse.
  folder.write("portrait.png", std::string("\x89PNG\r\n\x1a\n\xff\xfe", 10));
  Loaded loaded = load_capturing(folder.path());
  ASSERT_FALSE(loaded.meta);
  EXPECT_EQ(loaded.meta.error().message, "Failed to read " +
                                             (folder.path() / "portrait.png").string() +
                                             ": file content is not valid UTF-8 text");
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 1\n");
}

// What saves leave behind when they are cut off (a copy of a resource, or a part of one cut
// inside a character) is never read: it neither raises the counter nor stops the load.
TEST_F(MetaFileTest, TemporaryFilesOfSavesAreNotScanned) {
  folder.write("_meta.toml", "id_counter = 3\n");
  // Files named by random_temporary_name, and one named like `.talk.toml.tmp-4242-0`, are passed
  // over: 99 would raise the counter, and their bytes that are not UTF-8 would end the load.
  folder.write(random_temporary_name(), "id = 99\n");
  folder.write(random_temporary_name(), "id = 98\nnodes = [\"\xE5\xAF");
  folder.write(".talk.toml.tmp-4242-0", "id = 97\n\xE5");
  Loaded loaded = load_capturing(folder.path());
  ASSERT_TRUE(loaded.meta) << loaded.meta.error().message;
  EXPECT_EQ(loaded.meta->id_counter, 3);
  EXPECT_EQ(loaded.errors, "");
}

// An entry gone between the listing and its read (another program replaced or removed it), or
// a link to nothing, holds no id.
TEST_F(MetaFileTest, EntryThatIsGoneIsSkipped) {
  folder.write("_meta.toml", "id_counter = 3\n");
  folder.write("r.toml", "id = 5\n");
  // A link to nothing cannot be opened and is skipped quietly, like a file removed after the
  // listing.
  std::filesystem::create_symlink("nowhere.toml", folder.path() / "gone.toml");
  Loaded loaded = load_capturing(folder.path());
  ASSERT_TRUE(loaded.meta) << loaded.meta.error().message;
  EXPECT_EQ(loaded.meta->id_counter, 5);
  EXPECT_EQ(loaded.errors, "");
}

TEST_F(MetaFileTest, FilesReplacedMeanwhileNeverFailTheLoad) {
  folder.write("_meta.toml", "id_counter = 50\n");
  for (int i = 0; i < 20; ++i) folder.write("r" + std::to_string(i) + ".toml", "id = 7\n");
  // The forked child renames each file away and back without end, so loads keep meeting listed
  // names that are briefly missing; it is killed after 300 loads.
  const pid_t churn = ::fork();
  if (churn == 0) {
    // Replaces and removes files as another editor's saves would.
    for (int round = 0;; ++round) {
      const auto name = folder.path() / ("r" + std::to_string(round % 20) + ".toml");
      const auto moved = folder.path() / ("s" + std::to_string(round % 20) + ".toml");
      std::rename(name.c_str(), moved.c_str());
      std::rename(moved.c_str(), name.c_str());
    }
  }
  int failures = 0;
  std::string failure;
  for (int i = 0; i < 300; ++i) {
    auto meta = MetaFile::load(folder.path());
    if (!meta) {
      ++failures;
      failure = meta.error().message;
    }
  }
  ::kill(churn, SIGKILL);
  ::waitpid(churn, nullptr, 0);
  // Only the count is asserted; failure keeps the last message to show with it.
  EXPECT_EQ(failures, 0) << failure;
}

struct BrokenCounterCase {
  const char* name;
  const char* meta;
  bool parses;
};

void PrintTo(const BrokenCounterCase& c, std::ostream* os) {
  *os << c.name;
}

class MetaFileRefuses : public testing::TestWithParam<BrokenCounterCase> {};

TEST_P(MetaFileRefuses, BrokenCounterFile) {
  TempFolder folder;
  const auto meta_path = folder.write("_meta.toml", GetParam().meta);
  folder.write("r.toml", "id = 50\n");
  Loaded loaded = load_capturing(folder.path());
  ASSERT_FALSE(loaded.meta);
  // When parses is true, the file is TOML but has no integer id_counter; otherwise it is not TOML
  // at all. Either way the file must stay as it was.
  if (GetParam().parses) {
    EXPECT_EQ(loaded.meta.error().message, "Failed to get id_counter from meta file");
    EXPECT_EQ(loaded.errors, "Failed to get id_counter from " + meta_path.string() + "\n");
  } else {
    EXPECT_EQ(loaded.meta.error().message, "Failed to parse meta file");
    EXPECT_EQ(loaded.errors, "Failed to parse " + meta_path.string() + ": " +
                                 parse_report(GetParam().meta) + "\n");
  }
  EXPECT_EQ(folder.read("_meta.toml"), GetParam().meta);
}

INSTANTIATE_TEST_SUITE_P(Cases, MetaFileRefuses,
                         testing::Values(BrokenCounterCase{"Empty", "", true},
                                         BrokenCounterCase{"Missing", "counter = 3\n", true},
                                         BrokenCounterCase{"Text", "id_counter = \"3\"\n", true},
                                         BrokenCounterCase{"Float", "id_counter = 3.0\n", true},
                                         BrokenCounterCase{"Table", "[id_counter]\nx = 1\n", true},
                                         BrokenCounterCase{"NotToml", "id_counter = = 3\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetaFileTest, UnreadableCounterFileIsNotTouched) {
  // Unlike a resource, a counter file that is not UTF-8 fails the load with nothing on standard
  // error.
  folder.write("_meta.toml", "id_counter = \xff\n");
  Loaded loaded = load_capturing(folder.path());
  ASSERT_FALSE(loaded.meta);
  EXPECT_EQ(loaded.meta.error().message, "file content is not valid UTF-8 text");
  EXPECT_EQ(loaded.errors, "");
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = \xff\n");

  TempFolder other;
  // A folder named _meta.toml fails the read with EISDIR and is left in place.
  std::filesystem::create_directory(other.path() / "_meta.toml");
  loaded = load_capturing(other.path());
  ASSERT_FALSE(loaded.meta);
  EXPECT_EQ(loaded.meta.error().message, std::strerror(EISDIR));
  EXPECT_TRUE(std::filesystem::is_directory(other.path() / "_meta.toml"));
}

TEST_F(MetaFileTest, MissingFolderFailsWithTheCreateError) {
  Loaded loaded = load_capturing(folder.path() / "gone");
  ASSERT_FALSE(loaded.meta);
  EXPECT_EQ(loaded.meta.error().message, std::strerror(ENOENT));
  // The missing file is announced before creating it fails with ENOENT.
  EXPECT_EQ(loaded.errors, "Meta file did not exist. Creating a new one.\n");
}

TEST_F(MetaFileTest, FolderThatIsARegularFileFailsWithoutCreatingTheCounter) {
  folder.write("plain.toml", "id = 4\n");
  // A regular file given as the folder fails with ENOTDIR before anything is announced or written.
  Loaded loaded = load_capturing(folder.path() / "plain.toml");
  ASSERT_FALSE(loaded.meta);
  EXPECT_EQ(loaded.meta.error().message, std::strerror(ENOTDIR));
  EXPECT_EQ(loaded.errors, "");
  EXPECT_EQ(folder.read("plain.toml"), "id = 4\n");
}

TEST_F(MetaFileTest, LargestIdInTheFolderLeavesNoIdToHandOut) {
  // The largest int64 id makes the counter take that value, and no higher id exists.
  folder.write("r.toml", "id = 9223372036854775807\n");
  Loaded loaded = load_capturing(folder.path());
  ASSERT_TRUE(loaded.meta);
  MetaFile meta = *loaded.meta;
  EXPECT_EQ(meta.id_counter, kMaxId);
  auto id = meta.take_next_id();
  ASSERT_FALSE(id);
  EXPECT_EQ(id.error().message,
            "id counter is at the largest possible id; no new id can be handed out");
  // A failed take leaves both the counter and the file unchanged.
  EXPECT_EQ(meta.id_counter, kMaxId);
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 9223372036854775807\n");
}

TEST(MetaFileTakeNextId, RaisesTheCounterByOne) {
  // Built directly from a path and a counter; the path is never used, since nothing is saved.
  MetaFile meta{"unused", kMaxId - 1};
  EXPECT_EQ(*meta.take_next_id(), kMaxId);
  EXPECT_EQ(meta.id_counter, kMaxId);
  EXPECT_FALSE(meta.take_next_id());
  EXPECT_EQ(meta.id_counter, kMaxId);
}

TEST_F(MetaFileTest, SaveReplacesTheFileWholeAndLeavesNothingElse) {
  folder.write("_meta.toml", "id_counter = 123456789\nnote = 1\n");
  // save writes only the counter line, dropping the note and the old value.
  ASSERT_TRUE((MetaFile{folder.path(), 42}.save()));
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 42\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"_meta.toml"});
}

TEST_F(MetaFileTest, SaveFailureReturnsTheOsError) {
  // A folder where the counter file goes makes the save fail with EISDIR.
  std::filesystem::create_directory(folder.path() / "_meta.toml");
  auto saved = MetaFile{folder.path(), 1}.save();
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message, std::strerror(EISDIR));
}

}  // namespace
}  // namespace common

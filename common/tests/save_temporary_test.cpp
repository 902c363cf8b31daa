/*
 * Checks the temporary-file helpers together. Names from random_temporary_name must pass
 * is_save_temporary, which is also run against a table of current-form, earlier-form and ordinary
 * names. remove_save_leftovers is then run on real folders built with TempFolder. Only temporaries
 * that no descriptor holds under flock may go; a locked temporary, an ordinary file or a symbolic
 * link must survive.
 */
#include "save_temporary.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace common {
namespace {

using testing_support::TempFolder;
using Names = std::vector<std::string>;

TEST(SaveTemporary, RandomNamesAreOursOfOneLengthAndDistinct) {
  std::set<std::string> drawn;
  for (int i = 0; i < 1000; ++i) {
    const std::string name = random_temporary_name();
    EXPECT_TRUE(is_save_temporary(name)) << name;
    // 34 is the length of the Current case below: a 14-character prefix, 16 lowercase hex digits
    // and the 4-character .tmp suffix.
    EXPECT_EQ(name.size(), 34u) << name;
    drawn.insert(name);
  }
  // Any repeated draw would leave the set smaller than 1000.
  EXPECT_EQ(drawn.size(), 1000u);
}

struct NameCase {
  const char* name;
  const char* file;
  bool ours;
};

class SaveTemporaryName : public testing::TestWithParam<NameCase> {};

TEST_P(SaveTemporaryName, IsRecognised) {
  EXPECT_EQ(is_save_temporary(GetParam().file), GetParam().ours);
}

// The earlier form is a hidden name, then .tmp-, a decimal number, a dash and another decimal
// number; the current form needs exactly 16 lowercase hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTemporaryName,
    testing::Values(NameCase{"Current", ".velmora-save-0123456789abcdef.tmp", true},
                    NameCase{"EarlierVersion", ".talk.toml.tmp-4242-0", true},
                    NameCase{"EarlierVersionDottedName", ".a.b.toml.tmp-1-17", true},
                    NameCase{"Resource", "talk.toml", false},
                    NameCase{"HiddenResource", ".talk.toml", false},
                    NameCase{"CounterFile", "_meta.toml", false},
                    NameCase{"ShortRandomPart", ".velmora-save-0123.tmp", false},
                    NameCase{"UpperCaseHex", ".velmora-save-0123456789ABCDEF.tmp", false},
                    NameCase{"NoNumbers", ".talk.toml.tmp-", false},
                    NameCase{"LettersForTheProcess", ".talk.toml.tmp-ab-1", false},
                    NameCase{"NotHidden", "talk.toml.tmp-1-2", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A write in progress holds a lock on its file; what no one holds is a leftover.
TEST(RemoveSaveLeftovers, RemovesOnlyOursThatNoWriteHolds) {
  TempFolder folder;
  const std::string held = random_temporary_name();
  const std::string dead = random_temporary_name();
  folder.write(held, "being written");
  folder.write(dead, "cut off");
  folder.write(".talk.toml.tmp-77-3", "cut off by an earlier version");
  folder.write("talk.toml", "id = 1\n");
  folder.write(".notes.toml", "id = 2\n");
  // The lock is taken before the sweep and released only after it, so held stays locked for the
  // whole call; a read-only descriptor is enough for flock.
  const int fd = ::open((folder.path() / held).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  remove_save_leftovers(folder.path());
  ::close(fd);
  // dead and the earlier-form file are gone; the list is sorted because names() returns a sorted
  // list.
  Names expected{".notes.toml", held, "talk.toml"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.names(), expected);
}

TEST(RemoveSaveLeftovers, LeavesALinkAndWhatItPointsAt) {
  TempFolder folder;
  folder.write("talk.toml", "id = 1\n");
  const std::string link = random_temporary_name();
  // The relative target resolves inside the folder; afterwards the link and talk.toml both remain,
  // and the target's content is unchanged.
  std::filesystem::create_symlink("talk.toml", folder.path() / link);
  remove_save_leftovers(folder.path());
  EXPECT_EQ(folder.read("talk.toml"), "id = 1\n");
  EXPECT_EQ(folder.names().size(), 2u);
}

}  // namespace
}  // namespace common

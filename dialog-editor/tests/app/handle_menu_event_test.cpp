/*
 * Drives handle_menu_event with each File menu id and checks three things: the lines written to
 * each stream, the commands that reach the receiving end of the command channel, and the file
 * dialogs asked for. The fixture opens the channel and keeps its receiver, scripts the dialogs so
 * an unanswered one counts as cancelled, and works in a temporary folder. Further tests cover
 * refused opens by file content, special files, a memory cap, a missing sender and a choice made
 * while a dialog is open.
 */
#include "main/handle_menu_event.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <variant>

#include "app_harness.hpp"
#include "captured_lines.hpp"
#include "child_process.hpp"
#include "main/command_channel.hpp"
#include "main/editor_window.hpp"
#include "scripted_file_dialogs.hpp"
#include "temp_folder.hpp"

namespace editor {
namespace {

using common::testing_support::TempFolder;
using testing_support::capture_lines;
using testing_support::CapturedLines;
using testing_support::kOneSayResource;
using testing_support::ScriptedFileDialogs;
using Lines = std::vector<std::string>;

class MenuHandler : public ::testing::Test {
 protected:
  // The channel must be opened before the receiver is taken, so that the handler sends on the same
  // channel this fixture reads from.
  MenuHandler() {
    open_command_channel();
    receiver_ = COMMAND_RECEIVER.take();
  }

  CapturedLines choose(const std::string& id) {
    return capture_lines([&] { handle_menu_event(ids_, ui::MenuEvent{id}); });
  }

  std::vector<AppCommand> sent() {
    // Drains without blocking: try_recv yields commands in send order until none are left, so a
    // later call returns only what arrived since.
    std::vector<AppCommand> commands;
    while (auto command = receiver_->try_recv()) commands.push_back(std::move(*command));
    return commands;
  }

  const MenuIds ids_ = editor_menu().ids;
  std::optional<CommandReceiver> receiver_;
  // As a member, the scripted backend is installed for the whole test, and the one it replaced is
  // restored when the fixture is destroyed.
  ScriptedFileDialogs dialogs_;
  TempFolder folder_;
};

TEST_F(MenuHandler, NewAndSaveAreSentAsTheyAre) {
  const CapturedLines new_lines = choose(ids_.new_file);
  const CapturedLines save_lines = choose(ids_.save);
  EXPECT_EQ(new_lines.out, Lines{"New file command sent"});
  EXPECT_EQ(save_lines.out, Lines{"Save command sent"});
  EXPECT_EQ(new_lines.err, Lines{});
  const auto commands = sent();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<AppCommand::New>(commands[0].value));
  EXPECT_TRUE(std::holds_alternative<AppCommand::Save>(commands[1].value));
  EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(MenuHandler, OpenSendsTheParsedResourceWithItsPath) {
  const auto path = folder_.write("ferry.toml", kOneSayResource);
  dialogs_.answer(path);
  const CapturedLines lines = choose(ids_.open);
  EXPECT_EQ(lines.out, (Lines{"Selected file: " + path.string(), "Open command sent"}));
  EXPECT_EQ(lines.err, Lines{});

  ASSERT_EQ(dialogs_.asked().size(), 1u);
  const ui::FileDialogRequest& asked = dialogs_.asked()[0];
  EXPECT_EQ(asked.kind, ui::FileDialogKind::Open);
  EXPECT_EQ(asked.title, "Open Dialog Resource (.toml)");
  EXPECT_EQ(asked.filter.name, "TOML");
  EXPECT_EQ(asked.filter.extensions, Lines{"toml"});

  auto commands = sent();
  ASSERT_EQ(commands.size(), 1u);
  const auto* open = std::get_if<AppCommand::Open>(&commands[0].value);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->path, path);
  EXPECT_EQ(open->resource.id, 7);
  EXPECT_EQ(open->resource.entry_node_id, 1);
  ASSERT_EQ(open->resource.nodes.size(), 1u);
}

TEST_F(MenuHandler, AResourceWithOnlyWarningsOpens) {
  // Node 2 cannot be reached from entry 1, which is only a warning: the resource still opens, and
  // nothing reaches the error stream.
  const auto path = folder_.write(
      "lonely.toml",
      "id = 3\nentry_node_id = 1\n\n[[nodes]]\nid = 1\nsay = [\"a\"]\n\n[[nodes]]\nid = 2\n"
      "say = [\"b\"]\n");
  dialogs_.answer(path);
  const CapturedLines lines = choose(ids_.open);
  EXPECT_EQ(lines.out, (Lines{"Selected file: " + path.string(), "Open command sent"}));
  EXPECT_EQ(lines.err, Lines{});
  EXPECT_EQ(sent().size(), 1u);
}

// One file content that Open must refuse, with the error text expected after the "Failed to parse
// DialogResource: " prefix.
struct RefusedOpen {
  const char* name;
  std::string content;
  // The whole error text after the prefix; or only its beginning when `whole` is false.
  std::string error;
  // When false, only the first error line is checked, and only that it starts with the prefix
  // followed by this text.
  bool whole = true;
};

void PrintTo(const RefusedOpen& c, std::ostream* os) {
  *os << c.name;
}

class RefusedOpenTest : public MenuHandler, public ::testing::WithParamInterface<RefusedOpen> {};

TEST_P(RefusedOpenTest, IsReportedOnTheErrorStreamAndSendsNothing) {
  const RefusedOpen& c = GetParam();
  const auto path = folder_.write("refused.toml", c.content);
  dialogs_.answer(path);
  const CapturedLines lines = choose(ids_.open);
  EXPECT_EQ(lines.out, Lines{"Selected file: " + path.string()});
  ASSERT_FALSE(lines.err.empty());
  const std::string first = lines.err[0];
  if (c.whole) {
    std::string all;
    for (const std::string& line : lines.err) all += line + "\n";
    // Joining adds a newline after the last line, which pop_back removes. A message that itself
    // ends in a newline shows up as a final empty line, so after the join it still compares equal
    // to the expected text with its trailing newline.
    all.pop_back();
    EXPECT_EQ(all, "Failed to parse DialogResource: " + c.error);
  } else {
    EXPECT_TRUE(first.starts_with("Failed to parse DialogResource: " + c.error)) << first;
  }
  EXPECT_TRUE(sent().empty());
}

// The cases: a doubled equals sign, an empty file and a missing id field fail in TOML parsing. A
// next link to absent node 7 fails validation, and the unreachable-node warning comes in the same
// message. A byte that is not UTF-8 inside a comment line is refused with its own text.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedOpenTest,
    ::testing::Values(
        RefusedOpen{"SyntaxError", "id = 1\nentry_node_id = = 2\n",
                    "TOML parse error at line 2, column 17\n"
                    "  |\n"
                    "2 | entry_node_id = = 2\n"
                    "  |                 ^\n"
                    "Error while parsing value: could not determine value type\n"},
        RefusedOpen{"EmptyFileHasNoId", "", "TOML parse error at line 1, column 1", false},
        RefusedOpen{"MissingId", "entry_node_id = 1\n",
                    "TOML parse error at line 1, column 1\n"
                    "  |\n"
                    "1 | entry_node_id = 1\n"
                    "  | ^\n"
                    "missing field `id`\n"},
        RefusedOpen{"ValidationError",
                    "id = 2\nentry_node_id = 1\n\n[[nodes]]\nid = 1\nsay = [\"a\"]\nnext = 7\n\n"
                    "[[nodes]]\nid = 3\nsay = [\"b\"]\n",
                    "Error: node 1 [next -> 7] next reference does not exist\n"
                    "Warning: node 3 node is unreachable from entry"},
        RefusedOpen{"NotUtf8", "id = 1\nentry_node_id = 0\n# caf\xe9\n",
                    "file content is not valid UTF-8 text"}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries that are no readable text file: each fails at once, like any unreadable file.
TEST_F(MenuHandler, AnEntryThatIsNoTextFileIsRefusedWithoutBlocking) {
  // Four entries: a missing path, a named pipe, a directory and /dev/zero. A pipe without a writer
  // blocks a plain open for reading, and /dev/zero never ends, so each must be refused rather than
  // read.
  const auto pipe = folder_.path() / "pipe.toml";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto folder = folder_.path() / "folder.toml";
  std::filesystem::create_directory(folder);
  for (const std::filesystem::path& path :
       {folder_.path() / "missing.toml", pipe, folder, std::filesystem::path("/dev/zero")}) {
    SCOPED_TRACE(path.string());
    dialogs_.answer(path);
    const CapturedLines lines = choose(ids_.open);
    EXPECT_EQ(lines.out, Lines{"Selected file: " + path.string()});
    ASSERT_EQ(lines.err.size(), 1u);
    EXPECT_TRUE(lines.err[0].starts_with("Failed to parse DialogResource: ")) << lines.err[0];
    EXPECT_GT(lines.err[0].size(), std::string("Failed to parse DialogResource: ").size());
  }
  EXPECT_TRUE(sent().empty());
}

// A file larger than the memory the program may take (here a cap a child sets on itself) is
// refused like any other: one line, nothing sent, so the open document stays.
TEST_F(MenuHandler, AFileLargerThanTheMemoryAtHandIsRefused) {
  const auto path = folder_.path() / "huge.toml";
  // The file is grown to 1 << 30 bytes, that is 1 GiB, after starting from a short valid line.
  std::filesystem::resize_file(folder_.write("huge.toml", "id = 1\n"), std::uintmax_t{1} << 30);
  dialogs_.answer(path);
  // Runs in a child process, so the address-space cap set there cannot starve the test process
  // itself.
  const auto child = common::testing_support::run_in_child([&] {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    // The first field of /proc/self/statm is the program's total size in pages. For example, 50000
    // pages of 4096 bytes is about 195 MiB; adding 256 MiB gives a cap of about 451 MiB, well
    // below the size of the file.
    const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{256} << 20);
    const rlimit cap{room, room};
    ::setrlimit(RLIMIT_AS, &cap);
    const CapturedLines lines = choose(ids_.open);
    std::string text;
    for (const std::string& line : lines.err) text += line + "\n";
    return text + (sent().empty() ? "nothing sent" : "sent");
  });
  EXPECT_TRUE(child.exited) << "ended by signal " << child.code_or_signal;
  EXPECT_EQ(child.text, "Failed to parse DialogResource: Cannot allocate memory\nnothing sent");
}

TEST_F(MenuHandler, AMissingFileShowsTheSystemsMessage) {
  const auto path = folder_.path() / "missing.toml";
  dialogs_.answer(path);
  const CapturedLines lines = choose(ids_.open);
  // The text after the prefix is the system's message for a missing file, with nothing added.
  EXPECT_EQ(lines.err, Lines{"Failed to parse DialogResource: No such file or directory"});
}

TEST_F(MenuHandler, CancelledDialogsSayItOnTheOutputStreamAndSendNothing) {
  const CapturedLines open = choose(ids_.open);
  const CapturedLines save_as = choose(ids_.save_as);
  EXPECT_EQ(open.out, Lines{"Open file dialog was cancelled"});
  EXPECT_EQ(save_as.out, Lines{"Save As dialog was cancelled"});
  EXPECT_EQ(open.err, Lines{});
  EXPECT_EQ(save_as.err, Lines{});
  EXPECT_TRUE(sent().empty());
}

TEST_F(MenuHandler, SaveAsSendsTheChosenPathUnchecked) {
  // The folder not-yet does not exist; Save As sends the path without checking it.
  const auto path = folder_.path() / "not-yet" / "there.toml";
  dialogs_.answer(path);
  const CapturedLines lines = choose(ids_.save_as);
  EXPECT_EQ(lines.out, (Lines{"SaveAs: Selected path: " + path.string(), "Save As command sent"}));
  ASSERT_EQ(dialogs_.asked().size(), 1u);
  EXPECT_EQ(dialogs_.asked()[0].kind, ui::FileDialogKind::Save);
  EXPECT_EQ(dialogs_.asked()[0].title, "Save Dialog Resource As");
  EXPECT_EQ(dialogs_.asked()[0].filter.name, "TOML");
  EXPECT_EQ(dialogs_.asked()[0].filter.extensions, Lines{"toml"});
  auto commands = sent();
  ASSERT_EQ(commands.size(), 1u);
  const auto* save_as = std::get_if<AppCommand::SaveAs>(&commands[0].value);
  ASSERT_NE(save_as, nullptr);
  EXPECT_EQ(save_as->path, path);
}

// An unknown id prints nothing. Once the sender slot is emptied, even a known id prints nothing,
// asks no dialog and sends nothing.
TEST_F(MenuHandler, OtherIdsAndAnEmptySenderSlotAreIgnored) {
  EXPECT_EQ(choose("some-other-item").out, Lines{});
  COMMAND_SENDER.take();
  const CapturedLines lines = choose(ids_.new_file);
  EXPECT_EQ(lines.out, Lines{});
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(MenuHandler, AFailedSendStillConfirms) {
  receiver_.reset();
  EXPECT_EQ(choose(ids_.new_file).out, Lines{"New file command sent"});
}

// The sending end's lock is not held while a dialog is open: a choice made meanwhile goes
// through at once instead of waiting for it.
TEST_F(MenuHandler, AChoiceWhileADialogIsOpenDoesNotWaitForTheSender) {
  const auto path = folder_.write("ferry.toml", kOneSayResource);
  dialogs_.answer(path);
  // This New is handled inside the Open call while its dialog is up, so New's line and command
  // come before Open's.
  dialogs_.while_open([&] { handle_menu_event(ids_, ui::MenuEvent{ids_.new_file}); });
  const CapturedLines lines = choose(ids_.open);
  EXPECT_EQ(lines.out, (Lines{"New file command sent", "Selected file: " + path.string(),
                              "Open command sent"}));
  const auto commands = sent();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<AppCommand::New>(commands[0].value));
  EXPECT_TRUE(std::holds_alternative<AppCommand::Open>(commands[1].value));
}

}  // namespace
}  // namespace editor

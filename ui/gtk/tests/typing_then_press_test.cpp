// Typing at full speed and pressing elsewhere at once, with real X input: the press comes to
// the page after every key typed before it, so the whole text reaches the field and the
// runtime, and keys typed after the press go where the press put the focus.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop_host.hpp"
#include "gtk_test_support.hpp"
#include "sample_app.hpp"
#include "temp_dir.hpp"
#include "ui.hpp"

namespace {

using nlohmann::json;
using ui::testing::evaluate;
using ui::testing::sample_log;
using ui::testing::spin_until;
using ui::testing::xdotool;

// Every web process of this test stopped while it lives: the page takes as long as it takes,
// however long the host waits.
class PageStopped {
 public:
  PageStopped() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string pid, name, state;
      pid_t parent = 0;
      // "pid (name) state ppid ...": the web process's name has no space in it.
      if (!(stat >> pid >> name >> state >> parent) || parent != ::getpid()) continue;
      if (name.starts_with("(WebKitWebProc")) pids_.push_back(std::stoi(pid));
    }
    for (const pid_t pid : pids_) ::kill(pid, SIGSTOP);
  }
  ~PageStopped() {
    for (const pid_t pid : pids_) ::kill(pid, SIGCONT);
  }
  PageStopped(const PageStopped&) = delete;
  PageStopped& operator=(const PageStopped&) = delete;

  bool any() const { return !pids_.empty(); }

 private:
  std::vector<pid_t> pids_;
};

// Longer than any wait of the host's own.
constexpr auto kStoppedFor = std::chrono::milliseconds(2500);

class TypingThenPressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sample_log().clear();
    runtime_.mount(ui::component(&ui::testing::SampleApp));
    host_ = std::make_unique<ui::DesktopHost>(
        ui::WindowConfig{"Typing Test", 800, 600, false}, ui::MenuBar{}, runtime_,
        ui::SiteDirs{ui::page_dir_beside_program(), assets_}, [] {});
    ASSERT_TRUE(spin_until([&] { return evaluate(view(), "!!document.querySelector('#field')"); }));
    ASSERT_TRUE(ui::testing::focus_window(host_->window()));
  }

  WebKitWebView* view() const { return host_->web_view(); }

  json field_value() { return evaluate(view(), "document.querySelector('#field').value"); }
  json focused_id() { return evaluate(view(), "document.activeElement.id"); }

  // An empty, focused field, with the pointer left over `press_on`.
  void start_round(const std::string& press_on) {
    ASSERT_TRUE(ui::testing::click_in_page(host_->window(), view(), "#field"));
    ASSERT_TRUE(spin_until([&] { return focused_id() == "field"; }));
    // Something to delete, so that the runtime sees the field emptied.
    ASSERT_TRUE(xdotool("type a"));
    ASSERT_TRUE(xdotool("key ctrl+a BackSpace"));
    ASSERT_TRUE(spin_until([&] { return field_value() == "" && last_input() == "input "; }));
    ASSERT_TRUE(ui::testing::point_at_in_page(host_->window(), view(), press_on));
    sample_log().clear();
  }

  static std::string last_input() {
    const auto found =
        std::ranges::find_if(sample_log().rbegin(), sample_log().rend(),
                             [](const std::string& e) { return e.starts_with("input"); });
    return found == sample_log().rend() ? std::string() : *found;
  }

  static std::ptrdiff_t index_of(const std::string& entry) {
    const auto found = std::ranges::find(sample_log(), entry);
    return found == sample_log().end() ? -1 : found - sample_log().begin();
  }

  ui::testing::TempDir temp_{"typing-desktop"};
  const std::filesystem::path assets_ =
      ui::testing::make_assets_with_a_way_out(temp_.path(), ui::testing::sample_css);
  ui::Runtime runtime_;
  std::unique_ptr<ui::DesktopHost> host_;
};

TEST_F(TypingThenPressTest, APressRightAfterTypingComesAfterEveryKey) {
  // (The sample refuses "x".) The main loop does not run while xdotool does: GTK takes the keys and
  // the press together, while WebKit still holds nearly every key, as when a fast typist clicks at
  // once.
  for (const std::string text : {"hello world", "quick brown dog", "Upper Case 42!"}) {
    SCOPED_TRACE(text);
    start_round("#inner");
    ASSERT_TRUE(xdotool("type --delay 0 '" + text + "'"));
    ASSERT_TRUE(xdotool("click 1"));
    ASSERT_TRUE(spin_until([&] { return index_of("inner click") >= 0; }))
        << ::testing::PrintToString(sample_log());
    EXPECT_EQ(field_value(), text);
    EXPECT_EQ(last_input(), "input " + text);
    EXPECT_LT(index_of("input " + text), index_of("inner click"));
    // The press took the focus from the field, after the last key.
    EXPECT_NE(focused_id(), "field");
    EXPECT_TRUE(spin_until([&] { return host_->input_order().keys_owed() == 0; }));
    EXPECT_EQ(host_->input_order().held(), 0u);
  }
}

TEST_F(TypingThenPressTest, NoKeyIsOvertakenHoweverLongThePageTakes) {
  start_round("#inner");
  {
    const PageStopped stopped;
    ASSERT_TRUE(stopped.any());
    ASSERT_TRUE(xdotool("type --delay 0 'slow page'"));
    ASSERT_TRUE(xdotool("click 1"));
    ui::testing::spin_for(kStoppedFor);
    EXPECT_GT(host_->input_order().held(), 0u);
  }
  ASSERT_TRUE(spin_until([&] { return index_of("inner click") >= 0; }))
      << ::testing::PrintToString(sample_log());
  EXPECT_EQ(field_value(), "slow page");
  EXPECT_LT(index_of("input slow page"), index_of("inner click"));
  EXPECT_NE(focused_id(), "field");
}

TEST_F(TypingThenPressTest, KeysAfterAPressWaitForItHoweverLongThePageTakes) {
  // The focus away from the field, and the pointer over something else.
  start_round("#inner");
  ASSERT_TRUE(xdotool("click 1"));
  ASSERT_TRUE(spin_until([&] { return focused_id() != "field" && index_of("inner click") >= 0; }));
  ASSERT_TRUE(ui::testing::point_at_in_page(host_->window(), view(), "#field"));
  ASSERT_TRUE(xdotool("mousemove_relative 0 200"));
  {
    const PageStopped stopped;
    ASSERT_TRUE(stopped.any());
    // WebKit sends the pointer's move on, keeps the press behind it and would send the keys.
    ASSERT_TRUE(xdotool("mousemove_relative -- 0 -200 click 1 type --delay 0 hello"));
    ui::testing::spin_for(kStoppedFor);
  }
  ASSERT_TRUE(spin_until([&] { return last_input() == "input hello"; }))
      << ::testing::PrintToString(sample_log());
  EXPECT_EQ(field_value(), "hello");
  EXPECT_EQ(focused_id(), "field");
}

TEST_F(TypingThenPressTest, KeysRightAfterAPressGoWhereThePressPutTheFocus) {
  // The focus elsewhere, the pointer over the empty field: a click there and a word typed at
  // once, as a writer does. WebKit would send the first key on while the press still waits
  // behind the pointer's move.
  start_round("#inner");
  ASSERT_TRUE(xdotool("click 1"));
  ASSERT_TRUE(spin_until([&] { return focused_id() != "field" && index_of("inner click") >= 0; }));
  for (const std::string word : {"hello", "writer", "Fast"}) {
    SCOPED_TRACE(word);
    ASSERT_TRUE(ui::testing::point_at_in_page(host_->window(), view(), "#field"));
    ASSERT_TRUE(xdotool("click 1 type --delay 0 '" + word + "'"));
    ASSERT_TRUE(spin_until([&] { return last_input() == "input " + word; }))
        << ::testing::PrintToString(sample_log());
    EXPECT_EQ(field_value(), word);
    EXPECT_TRUE(spin_until([&] { return host_->input_order().presses_owed() == 0; }));
    // Away again, the field emptied for the next word.
    ASSERT_TRUE(xdotool("key ctrl+a BackSpace"));
    ASSERT_TRUE(spin_until([&] { return field_value() == "" && last_input() == "input "; }));
    ASSERT_TRUE(ui::testing::click_in_page(host_->window(), view(), "#inner"));
    ASSERT_TRUE(spin_until([&] { return focused_id() != "field"; }));
  }
}

TEST_F(TypingThenPressTest, KeysTypedAfterThePressStayBehindIt) {
  start_round("#inner");
  // Escape is a key the page leaves alone, which WebKit hands back to GTK: still one key.
  ASSERT_TRUE(xdotool("type --delay 0 abc"));
  ASSERT_TRUE(xdotool("key Escape"));
  ASSERT_TRUE(xdotool("click 1"));
  ASSERT_TRUE(xdotool("type --delay 0 def"));
  ASSERT_TRUE(spin_until([&] {
    return index_of("inner click") >= 0 && host_->input_order().held() == 0 &&
           host_->input_order().keys_owed() == 0;
  })) << ::testing::PrintToString(sample_log());
  ui::testing::spin_for(std::chrono::milliseconds(200));
  EXPECT_EQ(field_value(), "abc");
  EXPECT_EQ(last_input(), "input abc");
  EXPECT_NE(focused_id(), "field");
}

TEST_F(TypingThenPressTest, APressInTheSameFieldLosesNoKey) {
  // A press into the same field, right after the keys: none of them is lost, and the field
  // keeps the focus.
  start_round("#field");
  ASSERT_TRUE(xdotool("type --delay 0 'same field'"));
  ASSERT_TRUE(xdotool("click 1"));
  ASSERT_TRUE(spin_until([&] { return last_input() == "input same field"; }))
      << ::testing::PrintToString(sample_log());
  EXPECT_EQ(field_value(), "same field");
  EXPECT_EQ(focused_id(), "field");
}

}  // namespace

// The real runtime behind the desktop host: real X input reaches the C++ handlers, and what
// they change shows in the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
using ui::testing::click_in_page;
using ui::testing::evaluate;
using ui::testing::sample_log;
using ui::testing::spin_until;

std::size_t count_of(const std::string& entry) {
  return static_cast<std::size_t>(std::ranges::count(sample_log(), entry));
}

bool logged(const std::string& entry) {
  return count_of(entry) > 0;
}

class RuntimeInDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sample_log().clear();
    // Mounted before the host exists, as the program does it: the page's connect shows it.
    runtime_.mount(ui::component(&ui::testing::SampleApp));
    make_host();
    ASSERT_TRUE(spin_until([&] { return text_of("#shown") == "0"; }))
        << "the page did not show the runtime's tree";
  }

  void TearDown() override { host_.reset(); }

  void make_host() {
    host_ = std::make_unique<ui::DesktopHost>(
        ui::WindowConfig{"Runtime Test", 800, 600, false}, ui::MenuBar{}, runtime_,
        ui::SiteDirs{ui::page_dir_beside_program(), assets_}, [] {});
    webkit_settings_set_enable_write_console_messages_to_stdout(
        webkit_web_view_get_settings(view()), TRUE);
    // The browser's own menu shows only where no handler prevented it; noted, never shown.
    g_signal_connect(view(), "context-menu",
                     G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                    WebKitHitTestResult*, gpointer) -> gboolean {
                       sample_log().push_back("native menu");
                       return TRUE;
                     }),
                     nullptr);
  }

  WebKitWebView* view() const { return host_->web_view(); }

  json text_of(const std::string& selector) {
    return evaluate(view(), "(document.querySelector(" + json(selector).dump() +
                                ") || {}).textContent || null");
  }

  void click(const std::string& selector, int button = 1) {
    ASSERT_TRUE(click_in_page(host_->window(), view(), selector, button)) << selector;
  }

  ui::testing::TempDir temp_{"runtime-desktop"};
  const std::filesystem::path assets_ =
      ui::testing::make_assets_with_a_way_out(temp_.path(), ui::testing::sample_css);
  ui::Runtime runtime_;
  std::unique_ptr<ui::DesktopHost> host_;
};

TEST_F(RuntimeInDesktopTest, RealClicksRunTheHandlersAndTheNewCountShows) {
  click("#count");
  click("#count");
  ASSERT_TRUE(spin_until([&] { return text_of("#shown") == "2"; }));
  EXPECT_EQ(sample_log(),
            (std::vector<std::string>{"count click", "app click", "count click", "app click"}));

  // The inner handler stops the event before it bubbles to the app's.
  click("#inner");
  ASSERT_TRUE(spin_until([&] { return logged("inner click"); }));
  EXPECT_EQ(sample_log().back(), "inner click");
  EXPECT_EQ(count_of("app click"), 2u);

  // The box is observed, and its size comes back through the handler.
  EXPECT_TRUE(spin_until([&] { return text_of("#sized") == "123x45"; }));

  // The head link is in the head, once, and its stylesheet applies.
  EXPECT_EQ(evaluate(view(), "document.head.querySelectorAll('link[rel=stylesheet]').length"), 1);
  EXPECT_TRUE(spin_until([&] {
    return evaluate(view(), "getComputedStyle(document.querySelector('#count')).color") ==
           "rgb(1, 2, 3)";
  }));
}

TEST_F(RuntimeInDesktopTest, HandlersThatPreventTheDefaultStopTheBrowsersOwnAction) {
  // Typing: the key-down handler refuses "x", so the field never gets it; the input handler
  // keeps the rest, and the runtime shows what it kept.
  ASSERT_TRUE(ui::testing::focus_window(host_->window()));
  click("#field");
  ASSERT_TRUE(spin_until([&] { return evaluate(view(), "document.activeElement.id") == "field"; }));
  ASSERT_TRUE(ui::testing::xdotool("type --delay 40 axb"));
  ASSERT_TRUE(spin_until([&] { return text_of("#typed") == "ab"; }));
  EXPECT_EQ(evaluate(view(), "document.querySelector('#field').value"), "ab");
  EXPECT_TRUE(logged("x refused"));
  EXPECT_EQ(count_of("input ab"), 1u);

  // A right click: the browser's menu only where the handler did not prevent it.
  sample_log().clear();
  click("#no-menu", 3);
  click("#menu", 3);
  ASSERT_TRUE(spin_until([&] { return logged("native menu"); }));
  ui::testing::spin_for(std::chrono::milliseconds(300));
  EXPECT_EQ(sample_log(),
            (std::vector<std::string>{"menu refused", "menu allowed", "native menu"}));
}

TEST_F(RuntimeInDesktopTest, SuperCountsAsMetaAsInChromium) {
  ASSERT_TRUE(ui::testing::focus_window(host_->window()));
  click("#field");
  ASSERT_TRUE(spin_until([&] { return evaluate(view(), "document.activeElement.id") == "field"; }));
  const struct {
    const char* keys;  // as xdotool names them: real X key events
    const char* logged;
  } cases[] = {
      {"super+s", "shortcut s meta"},
      {"ctrl+s", "shortcut s ctrl"},
      {"Super_L", "shortcut Meta meta"},  // the key itself, named and flagged as Chromium does
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    sample_log().clear();
    ASSERT_TRUE(ui::testing::xdotool(std::string("key ") + c.keys));
    EXPECT_TRUE(spin_until([&] { return logged(c.logged); }, std::chrono::seconds(10)))
        << ::testing::PrintToString(sample_log());
  }
}

TEST_F(RuntimeInDesktopTest, APageLoadedAgainShowsTheCurrentTreeAndStillReportsEvents) {
  click("#count");
  ASSERT_TRUE(spin_until([&] { return text_of("#shown") == "1"; }));

  evaluate(view(), "window.__before_reload = true; 0");
  webkit_web_view_reload(view());
  ASSERT_TRUE(spin_until([&] {
    return evaluate(view(), "window.__before_reload === undefined") == true &&
           text_of("#shown") == "1";
  }));
  EXPECT_EQ(evaluate(view(), "document.head.querySelectorAll('link[rel=stylesheet]').length"), 1);

  // The new page listens and observes again: the reset re-sent both.
  click("#count");
  EXPECT_TRUE(spin_until([&] { return text_of("#shown") == "2"; }));
  evaluate(view(), "document.querySelector('#sized').style.width = '200px'; 0");
  EXPECT_TRUE(spin_until([&] { return text_of("#sized") == "200x45"; }));
}

ui::Task<void> nothing_to_do() {
  co_return;
}

TEST_F(RuntimeInDesktopTest, TheRuntimeOutlivesItsWindowAndShowsInTheNext) {
  click("#count");
  ASSERT_TRUE(spin_until([&] { return text_of("#shown") == "1"; }));
  host_.reset();

  // Work that comes while no window is there asks nobody to run it; the next window does.
  runtime_.spawn(nothing_to_do());
  ui::testing::spin_for(std::chrono::milliseconds(100));
  EXPECT_EQ(runtime_.executor().live_tasks(), 1u);
  make_host();
  ASSERT_TRUE(spin_until([&] { return text_of("#shown") == "1"; }));
  EXPECT_TRUE(spin_until([&] { return runtime_.executor().live_tasks() == 0; }));
  click("#count");
  EXPECT_TRUE(spin_until([&] { return text_of("#shown") == "2"; }));
}

}  // namespace

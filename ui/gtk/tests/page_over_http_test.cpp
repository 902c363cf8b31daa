// The page's own transport for the loopback host (events by synchronous POST, batches by
// long poll), run in a real engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "fake_session.hpp"
#include "gtk_test_support.hpp"
#include "loopback_host.hpp"
#include "sample_app.hpp"
#include "temp_dir.hpp"
#include "ui.hpp"

namespace {

using nlohmann::json;
using ui::testing::evaluate;
using ui::testing::spin_until;

// The loopback host serving `session` on a thread of its own (the only one that calls the
// session from then on), and a web view showing its page.
class PageOverHttp {
 public:
  PageOverHttp(ui::Session& session, const std::string& css) {
    ui::LoopbackOptions options;
    options.site = {ui::page_dir_beside_program(),
                    ui::testing::make_assets_with_a_way_out(temp_.path(), css)};
    auto started = ui::LoopbackHost::start(session, options);
    if (!started) {
      ADD_FAILURE() << started.error().message;
      return;
    }
    host_ = std::move(*started);
    server_ = std::thread([this] { host_->run(); });

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window_), 400, 300);
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show_all(window_);
    webkit_web_view_load_uri(view_, host_->url().c_str());
  }

  // Stops the server; after this the session is the test's own again.
  void stop() {
    if (!host_) return;
    gtk_widget_destroy(window_);
    host_->stop();
    server_.join();
    host_.reset();
  }
  ~PageOverHttp() { stop(); }

  bool ok() const { return host_ != nullptr; }
  WebKitWebView* view() const { return view_; }

  json text_of(const std::string& selector) const {
    return evaluate(
        view_, "(document.querySelector(" + json(selector).dump() + ") || {}).textContent || null");
  }

 private:
  ui::testing::TempDir temp_{"page-over-http"};
  std::unique_ptr<ui::LoopbackHost> host_;
  std::thread server_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

TEST(PageOverHttpTest, PollsForBatchesAndPostsEvents) {
  ui::testing::FakeSession session;
  PageOverHttp page(session, "");
  ASSERT_TRUE(page.ok());
  EXPECT_TRUE(spin_until([&] { return page.text_of("#press") == ui::testing::button_text; }));
  EXPECT_EQ(session.count("connect"), 1u);

  session.queue_batch({{"settxt", 2, "second"}});
  session.queue_batch({{"settxt", 2, "third"}});
  EXPECT_TRUE(spin_until([&] { return page.text_of("#press") == "third"; }));

  evaluate(page.view(), "document.querySelector('#press').click(); 0");
  EXPECT_EQ(session.count("click"), 1u);  // sent before click() returned
}

TEST(PageOverHttpTest, TheRuntimeDrivesThePageOverHttp) {
  ui::testing::sample_log().clear();
  ui::Runtime runtime;
  runtime.mount(ui::component(&ui::testing::SampleApp));
  PageOverHttp page(runtime, ui::testing::sample_css);
  ASSERT_TRUE(page.ok());
  ASSERT_TRUE(spin_until([&] { return page.text_of("#shown") == "0"; }));
  // Time for the event socket to open where the engine gives the page shared memory, so that
  // the events below take that way.
  ui::testing::spin_for(std::chrono::milliseconds(500));

  const json outcome = evaluate(page.view(), R"((() => {
      document.querySelector('#count').click();
      document.querySelector('#inner').click();
      const field = document.querySelector('#field');
      field.value = 'typed';
      field.dispatchEvent(new Event('input', {bubbles: true}));
      const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
      return {menu_went_on: document.querySelector('#no-menu').dispatchEvent(menu),
              links: document.head.querySelectorAll('link[rel=stylesheet]').length};
    })())");
  EXPECT_EQ(outcome["menu_went_on"], false);
  EXPECT_EQ(outcome["links"], 1);
  // The renders come back by long poll.
  EXPECT_TRUE(spin_until(
      [&] { return page.text_of("#shown") == "1" && page.text_of("#typed") == "typed"; }));
  EXPECT_TRUE(spin_until([&] {
    return evaluate(page.view(), "getComputedStyle(document.querySelector('#count')).color") ==
           "rgb(1, 2, 3)";
  }));

  page.stop();
  EXPECT_EQ(ui::testing::sample_log(),
            (std::vector<std::string>{"count click", "app click", "inner click", "input typed",
                                      "menu refused"}));
}

}  // namespace

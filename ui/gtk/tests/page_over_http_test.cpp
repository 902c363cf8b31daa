// The page's own transport for the loopback host (events by synchronous POST, batches by
// long poll), run in a real engine.
#include <gtest/gtest.h>

#include <thread>

#include "fake_session.hpp"
#include "gtk_test_support.hpp"
#include "loopback_host.hpp"
#include "temp_dir.hpp"

namespace {

using ui::testing::evaluate;
using ui::testing::spin_until;

TEST(PageOverHttp, PollsForBatchesAndPostsEvents) {
  ui::testing::TempDir temp("page-over-http");
  ui::testing::FakeSession session;
  ui::LoopbackOptions options;
  options.site = {ui::page_dir_beside_program(),
                  ui::testing::make_assets_with_a_way_out(temp.path(), "")};
  auto started = ui::LoopbackHost::start(session, options);
  ASSERT_TRUE(started) << started.error().message;
  std::unique_ptr<ui::LoopbackHost> host = std::move(*started);
  std::thread server([&] { host->run(); });

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(view, host->url().c_str());

  const auto label = [&] {
    return evaluate(view, "(document.querySelector('#press') || {}).textContent || null");
  };
  EXPECT_TRUE(spin_until([&] { return label() == ui::testing::button_text; }));
  EXPECT_EQ(session.count("connect"), 1u);

  session.queue_batch({{"settxt", 2, "second"}});
  session.queue_batch({{"settxt", 2, "third"}});
  EXPECT_TRUE(spin_until([&] { return label() == "third"; }));

  evaluate(view, "document.querySelector('#press').click(); 0");
  EXPECT_EQ(session.count("click"), 1u);  // sent before click() returned

  gtk_widget_destroy(window);
  host->stop();
  server.join();
}

}  // namespace

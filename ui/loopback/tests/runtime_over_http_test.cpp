// The real runtime behind the loopback host, driven the way the page drives it: connect and
// events by POST, each answered with the batches it caused; the rest by long poll.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "dom_mirror.hpp"
#include "http_client.hpp"
#include "loopback_host.hpp"
#include "selector.hpp"
#include "temp_dir.hpp"
#include "ui.hpp"

namespace {

using nlohmann::json;
using ui::loopback::testing::http_call;
using ui::loopback::testing::post_call;
using namespace ui::html;

ui::Element Counter() {
  auto count = ui::use_signal(0);
  auto name = ui::use_signal(std::string("start"));
  return div()(
      ui::head_link("stylesheet", "styling/main.css"),
      button().id("count").on_click([count](ui::Event& e) {
        count.set(count.peek() + 1);
        e.prevent_default();
      })(std::to_string(count.get())),
      input().id("name").value(name.get()).on_input([name](ui::Event& e) { name.set(e.value); }));
}

// The first op that `matches`, or null.
template <class Match>
json find_op(const json& batch, Match matches) {
  for (const json& op : batch["ops"]) {
    if (matches(op)) return op;
  }
  return nullptr;
}

json op_named(const json& batch, const std::string& name) {
  return find_op(batch, [&](const json& op) { return op[0] == name; });
}

// The page's element with this id attribute, as the batches applied to `page` left it.
const ui::headless::MirrorNode* by_id(const ui::headless::DomMirror& page,
                                      const std::string& element_id) {
  const auto found = ui::headless::select_all(page.body(), "#" + element_id);
  return found.empty() ? nullptr : found.front();
}

class RuntimeOverHttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::LoopbackOptions options;
    options.site = {ui::page_dir_beside_program(),
                    ui::testing::make_assets_with_a_way_out(temp_.path(), "")};
    runtime_.mount(ui::component(&Counter));
    auto host = ui::LoopbackHost::start(runtime_, options);
    ASSERT_TRUE(host) << host.error().message;
    host_ = std::move(*host);
    server_ = std::thread([this] { host_->run(); });
  }

  void TearDown() override {
    if (!host_) return;
    host_->stop();
    server_.join();
  }

  // The whole reply.
  json post(const json& event) {
    const auto reply = http_call("127.0.0.1", host_->port(),
                                 post_call("/ui/event", event.dump(), "application/json"));
    EXPECT_EQ(reply.status, 200);
    return json::parse(reply.body, nullptr, false);
  }

  ui::testing::TempDir temp_{"runtime-http"};
  ui::Runtime runtime_;
  std::unique_ptr<ui::LoopbackHost> host_;
  std::thread server_;
};

TEST_F(RuntimeOverHttpTest, ConnectAndEventsCarryTheBatchesTheyCaused) {
  const json connected = post({{"type", "connect"}});
  EXPECT_EQ(connected["prevent_default"], false);
  ASSERT_EQ(connected["batches"].size(), 1u) << connected;
  const json reset = connected["batches"][0];
  const long long seq = reset["seq"];
  EXPECT_EQ(reset["ops"][0], json::array({"reset"}));
  EXPECT_FALSE(find_op(reset, [](const json& o) {
                 return o == json{"listen", "click"};
               }).is_null());
  EXPECT_FALSE(find_op(reset, [](const json& o) {
                 return o == json{"listen", "input"};
               }).is_null());
  ui::headless::DomMirror page;
  page.apply(reset.dump());
  ASSERT_EQ(page.head().children.size(), 1u) << reset;  // the link goes into the head
  EXPECT_EQ(page.head().children[0]->tag, "link");
  ASSERT_TRUE(by_id(page, "count") && by_id(page, "name")) << reset;
  const std::int64_t button = by_id(page, "count")->id;
  const std::int64_t field = by_id(page, "name")->id;
  EXPECT_EQ(by_id(page, "name")->value, "start");

  // A click: the handler's prevent_default and its change, in the one reply.
  const json clicked =
      post({{"type", "click"}, {"target", button}, {"clientX", 3}, {"button", 0}, {"ack", seq}});
  EXPECT_EQ(clicked["prevent_default"], true);
  ASSERT_EQ(clicked["batches"].size(), 1u) << clicked;
  EXPECT_EQ(clicked["batches"][0]["seq"], seq + 1);
  EXPECT_EQ(op_named(clicked["batches"][0], "settxt")[2], "1");

  // Input: the handler gets the field's whole value, and the field gets it again.
  const json typed = post({{"type", "input"}, {"target", field}, {"value", "dé <b>"}});
  ASSERT_EQ(typed["batches"].size(), 1u) << typed;
  EXPECT_EQ(op_named(typed["batches"][0], "prop"), (json{"prop", field, "value", "dé <b>"}));

  // An event for a node that is gone, or one that is not an event, changes nothing.
  EXPECT_EQ(post({{"type", "click"}, {"target", 9999}}), json({{"prevent_default", false}}));
  EXPECT_EQ(post({{"type", "nonsense"}, {"target", button}}), json({{"prevent_default", false}}));
  // Nothing went by the long poll meanwhile.
  EXPECT_EQ(host_->kept_batches(), 0u);

  // The page loaded again: a new reset with the current state.
  const json again = post({{"type", "connect"}})["batches"];
  ASSERT_EQ(again.size(), 1u) << again;
  EXPECT_EQ(again[0]["seq"], seq + 3);
  EXPECT_EQ(again[0]["ops"][0], json::array({"reset"}));
  EXPECT_FALSE(find_op(again[0], [](const json& o) {
                 return o == json{"listen", "click"};
               }).is_null());
  page.apply(again[0].dump());
  EXPECT_EQ(ui::headless::DomMirror::text_content(*by_id(page, "count")), "1");
  EXPECT_EQ(by_id(page, "name")->value, "dé <b>");
}

}  // namespace

// The real runtime behind the loopback host, driven the way the page drives it: connect and
// events by POST, each answered with the batches it caused; the rest by long poll.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "http_client.hpp"
#include "loopback_host.hpp"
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

// The id that the batch gives the element with this id attribute.
std::int64_t id_of(const json& batch, const std::string& element_id) {
  const json op = find_op(
      batch, [&](const json& o) { return o[0] == "attr" && o[2] == "id" && o[3] == element_id; });
  return op.is_null() ? -100 : op[1].get<std::int64_t>();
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
  const json link = find_op(reset, [](const json& o) { return o[0] == "ins" && o[1] == -1; });
  ASSERT_FALSE(link.is_null()) << reset;  // the link goes into the head
  EXPECT_EQ(find_op(reset, [&](const json& o) { return o[0] == "el" && o[1] == link[2]; })[2],
            "link");
  const std::int64_t button = id_of(reset, "count");
  const std::int64_t field = id_of(reset, "name");
  EXPECT_EQ(find_op(reset, [&](const json& o) { return o[0] == "prop" && o[1] == field; }),
            (json{"prop", field, "value", "start"}));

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
  EXPECT_FALSE(
      find_op(again[0], [](const json& o) { return o[0] == "txt" && o[2] == "1"; }).is_null());
  EXPECT_EQ(find_op(again[0], [&](const json& o) { return o[0] == "prop"; }),
            (json{"prop", field, "value", "dé <b>"}));
}

}  // namespace

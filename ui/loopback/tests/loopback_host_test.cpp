/*
 * Tests the loopback host against a fake session over real HTTP and WebSocket connections. Each
 * test starts the host with its serving loop on a thread of its own, then plays the page's part by
 * request. The tests cover which files are served and refused, how events reach the session and
 * come back with its reply, and how long polls deliver batches while acknowledgements let the host
 * drop them. They also cover how the event socket checks who connects. TearDown stops the host
 * before joining that thread, because run serves until stop.
 */
#include "loopback_host.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "fake_session.hpp"
#include "http_client.hpp"
#include "temp_dir.hpp"
#include "websocket_client.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ui::loopback::testing::get_call;
using ui::loopback::testing::http_call;
using ui::loopback::testing::HttpCall;
using ui::loopback::testing::HttpReply;
using ui::loopback::testing::post_call;
using ui::loopback::testing::WebSocketClient;

class LoopbackHostTest : public ::testing::Test {
 protected:
  // The stylesheet text given here is what the first test compares byte for byte.
  void SetUp() override { ui::testing::make_assets_with_a_way_out(root_, "body { margin: 0; }"); }

  // The options leave the port at 0, so the host takes an ephemeral one. A shorter poll_wait lets
  // a test see an empty poll end quickly.
  void start(std::chrono::milliseconds poll_wait = std::chrono::seconds(20)) {
    ui::LoopbackOptions options;
    options.site = {ui::page_dir_beside_program(), root_ / "assets"};
    options.poll_wait = poll_wait;
    auto host = ui::LoopbackHost::start(session_, options);
    // On failure, ASSERT_TRUE returns from this helper with host_ still null and no thread
    // started, so TearDown skips both stop and join.
    ASSERT_TRUE(host) << host.error().message;
    host_ = std::move(*host);
    server_ = std::thread([this] { host_->run(); });
  }

  void TearDown() override {
    // A null host_ means no server thread was started, and joining a thread that never ran would
    // throw.
    if (host_) {
      // Stop comes before join, because run would otherwise never return and the join would block
      // forever.
      host_->stop();
      server_.join();
    }
  }

  HttpReply call(HttpCall c) { return http_call("127.0.0.1", host_->port(), c); }
  HttpReply get(const std::string& target) { return call(get_call(target)); }
  HttpReply post_event(const json& event) {
    return call(post_call("/ui/event", event.dump(), "application/json"));
  }
  // Returns the seq of each batch in a JSON array reply, in order; for example, a poll holding
  // batches 2 and 3 gives {2, 3}.
  static std::vector<long long> seqs(HttpReply reply) {
    std::vector<long long> out;
    for (const json& batch : json::parse(reply.body)) out.push_back(batch["seq"]);
    return out;
  }

  ui::testing::TempDir temp_{"loopback"};
  // temp_ is declared first, so it is already constructed when this reference binds to its path.
  const fs::path& root_ = temp_.path();
  ui::testing::FakeSession session_;
  std::unique_ptr<ui::LoopbackHost> host_;
  std::thread server_;
};

TEST_F(LoopbackHostTest, ServesThePageItsScriptAndTheAssets) {
  start();
  const HttpReply page = get("/");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.headers.at("content-type"), "text/html; charset=utf-8");
  EXPECT_NE(page.body.find("<div id=\"ui-root\"></div>"), std::string::npos);
  EXPECT_NE(page.body.find("src=\"ui/runtime.js\""), std::string::npos);

  const HttpReply script = get("/ui/runtime.js");
  EXPECT_EQ(script.status, 200);
  EXPECT_EQ(script.headers.at("content-type"), "text/javascript; charset=utf-8");
  EXPECT_NE(script.body.find("window.__ui"), std::string::npos);

  const HttpReply css = get("/styling/main.css");
  EXPECT_EQ(css.status, 200);
  EXPECT_EQ(css.body, "body { margin: 0; }");
}

TEST_F(LoopbackHostTest, RefusesEverythingButTheShippedFiles) {
  start();
  // These targets try to leave the site directories by dot segments and their percent-escaped
  // forms, a doubled or escaped slash, a file that was not shipped, or a bare directory. Each must
  // get 404, and no body may carry the secret file's text.
  for (const char* target :
       {"/../secret.txt", "/..%2Fsecret.txt", "/%2e%2e/secret.txt", "//etc/passwd",
        "/%2Fetc%2Fpasswd", "/out.txt", "/styling", "/ui/..%2F..%2Fsecret.txt"}) {
    SCOPED_TRACE(target);
    const HttpReply reply = get(target);
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.body.find("secret"), std::string::npos);
  }
  HttpCall remove = get_call("/styling/main.css");
  remove.method = "DELETE";
  // A shipped file still refuses any method but the ones the host serves.
  EXPECT_EQ(call(remove).status, 405);
  // A page of another origin that reaches the port by a rebound name is refused.
  HttpCall rebound = get_call("/");
  rebound.host = "attacker.example:80";
  EXPECT_EQ(call(rebound).status, 403);
}

TEST_F(LoopbackHostTest, EventsReachTheSessionAndCarryItsReply) {
  // The fake session prevents default for contextmenu only, so the click below gets false.
  session_.prevent_default_for("contextmenu");
  start();
  const HttpReply reply = post_event({{"type", "contextmenu"}, {"target", 1}, {"clientX", 4.5}});
  EXPECT_EQ(reply.headers.at("content-type"), "application/json; charset=utf-8");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(json::parse(reply.body), json({{"prevent_default", true}}));
  EXPECT_EQ(json::parse(post_event({{"type", "click"}, {"target", 1}}).body),
            json({{"prevent_default", false}}));

  // Not JSON by its type: a form post from another site cannot pass for an event.
  EXPECT_EQ(call(post_call("/ui/event", "{\"type\":\"click\"}", "text/plain")).status, 415);
  // Neither refused request reaches the session; the count of two messages below checks that.
  EXPECT_EQ(get("/ui/event").status, 405);

  // Only the two JSON posts reached the session, in the order they were sent.
  const auto messages = session_.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0]["clientX"], 4.5);
  EXPECT_EQ(messages[1]["type"], "click");
}

// Compressing a reply on loopback only costs time on both ends of every event.
TEST_F(LoopbackHostTest, RepliesComeUncompressedToABrowserThatAcceptsCompression) {
  start();
  // These are the encodings a browser offers; the host must still send plain bodies.
  const std::string browser_encodings = "gzip, deflate, br, zstd";
  HttpCall connect = post_call("/ui/event", R"({"type":"connect"})", "application/json");
  connect.accept_encoding = browser_encodings;
  const HttpReply connected = call(connect);
  EXPECT_EQ(connected.status, 200);
  EXPECT_FALSE(connected.headers.contains("content-encoding"));
  // The connect reply carries batch 1 itself, so the poll below starts after 1.
  EXPECT_EQ(json::parse(connected.body)["batches"][0]["seq"], 1);

  session_.queue_batch({{"settxt", 2, "two"}});
  HttpCall poll = get_call("/ui/batches?after=1");
  poll.accept_encoding = browser_encodings;
  const HttpReply polled = call(poll);
  EXPECT_EQ(polled.status, 200);
  EXPECT_FALSE(polled.headers.contains("content-encoding"));
  EXPECT_EQ(seqs(polled), std::vector<long long>{2});
}

TEST_F(LoopbackHostTest, AHeldReplyComesWhenTheSessionGivesIt) {
  session_.hold_replies();
  start();
  // The post runs on another thread, because with replies held it blocks until they are released.
  auto held = std::async(std::launch::async, [&] { return post_event({{"type", "click"}}); });
  while (session_.count("click") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(held.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  // A page request is served while the event's reply is held, so the serving loop is not blocked
  // by it.
  EXPECT_EQ(get("/").status, 200);  // the host goes on serving meanwhile

  session_.release_replies();
  const HttpReply reply = held.get();
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(json::parse(reply.body), json({{"prevent_default", false}}));
}

TEST_F(LoopbackHostTest, LongPollDeliversBatchesInOrderAndForgetsWhatThePageHas) {
  start();
  // The connect's reset travels in its reply, not by poll.
  const json connected = json::parse(post_event({{"type", "connect"}}).body);
  // The connect reply carries batch 1, and the host keeps no copy of it for polls.
  EXPECT_EQ(connected["batches"][0]["seq"], 1);
  EXPECT_EQ(host_->kept_batches(), 0u);

  // Nothing follows 1 yet, so this poll waits, for up to the 20 s poll_wait.
  auto waiting = std::async(std::launch::async, [&] { return get("/ui/batches?after=1"); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  // Queuing batch 2 wakes the waiting poll, which returns only that batch.
  session_.queue_batch({{"settxt", 2, "two"}});
  EXPECT_EQ(seqs(waiting.get()), std::vector<long long>{2});

  session_.queue_batch({{"settxt", 2, "three"}});
  session_.queue_batch({{"settxt", 2, "four"}});
  while (session_.last_seq() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Batch 2 is still given even though a poll already returned it: only asking after a seq tells
  // the host what the page has.
  EXPECT_EQ(seqs(get("/ui/batches?after=1")), (std::vector<long long>{2, 3, 4}));
  // Asking for what follows 3 says the page has 3: only 4 is kept from then on.
  EXPECT_EQ(seqs(get("/ui/batches?after=3")), std::vector<long long>{4});
  EXPECT_EQ(host_->kept_batches(), 1u);
  // Asking after 0 cannot bring back batches 2 and 3, which were dropped once the page asked after
  // 3; only 4 remains.
  EXPECT_EQ(seqs(get("/ui/batches?after=0")), std::vector<long long>{4});

  // A reset makes the batches before it useless: a page that is behind starts from it.
  session_.queue_batch({{"settxt", 2, "five"}});
  // Batch 6 is the reset that the poll below starts from.
  session_.queue_batch({{"reset"}});
  while (session_.last_seq() < 6) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // After 2 would be 5 and 6, but 5 precedes the reset, so only 6 comes.
  EXPECT_EQ(seqs(get("/ui/batches?after=2")), std::vector<long long>{6});
  // An `after` value that is not a number gets 400.
  EXPECT_EQ(get("/ui/batches?after=x").status, 400);
}

TEST_F(LoopbackHostTest, AnEventsReplyBringsTheBatchesThePageHasNotAcknowledged) {
  start();
  // The connect's batch 1 comes in its reply and is never kept.
  post_event({{"type", "connect"}});
  session_.queue_batch({{"settxt", 2, "two"}});
  session_.queue_batch({{"settxt", 2, "three"}});
  while (host_->kept_batches() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  // The page has applied up to 2: the reply brings 3, and the host keeps nothing after.
  const json reply = json::parse(post_event({{"type", "click"}, {"target", 1}, {"ack", 2}}).body);
  EXPECT_EQ(reply["prevent_default"], false);
  // Ack 2 drops batch 2, so the reply carries batch 3 alone.
  ASSERT_EQ(reply["batches"].size(), 1u) << reply;
  EXPECT_EQ(reply["batches"][0]["seq"], 3);
  // With everything acknowledged, the reply has no batches key at all, so the body is exactly this
  // text.
  EXPECT_EQ(post_event({{"type", "click"}, {"target", 1}, {"ack", 3}}).body,
            R"({"prevent_default":false})");
  EXPECT_EQ(host_->kept_batches(), 0u);
}

TEST_F(LoopbackHostTest, KeepsNoMoreBatchesAfterTenThousandStepsThanAfterOne) {
  // With a 2 s wait, a poll that finds nothing ends in two seconds rather than twenty.
  start(std::chrono::milliseconds(2000));
  post_event({{"type", "connect"}});
  // The page starts having applied 1, the reset the connect reply carried.
  long long applied = 1;
  std::size_t most_bytes = 0;
  for (int step = 0; step < 10000; ++step) {
    session_.queue_batch({{"settxt", 2, "step " + std::to_string(step)}});
    // The page's way: a poll that acknowledges what it applied, an event now and then.
    const json batches = json::parse(get("/ui/batches?after=" + std::to_string(applied)).body);
    // Each poll waits for the step's batch, so it returns at least one.
    ASSERT_FALSE(batches.empty()) << step;
    // The next poll asks after the last seq received, which acknowledges everything up to it.
    applied = batches.back()["seq"];
    // Every tenth step, an event acknowledges as well, as the page's events do.
    if (step % 10 == 0) post_event({{"type", "click"}, {"target", 1}, {"ack", applied}});
    // Sampling every step records the largest number of bytes kept, which must not grow with the
    // number of steps.
    most_bytes = std::max(most_bytes, host_->kept_bytes());
  }
  EXPECT_LE(host_->kept_batches(), 1u);
  // At most the one batch that a step sends, waiting for the next poll to acknowledge it.
  EXPECT_LT(most_bytes, 200u);
}

TEST_F(LoopbackHostTest, LongPollEndsEmptyAfterItsWait) {
  start(std::chrono::milliseconds(300));
  const auto begin = std::chrono::steady_clock::now();
  // No batch follows 100, so the poll waits out the whole 300 ms.
  const HttpReply reply = get("/ui/batches?after=100");
  EXPECT_EQ(reply.status, 200);
  // An ended wait answers with an empty JSON array, not an error.
  EXPECT_EQ(reply.body, "[]");
  // At least 250 of the 300 ms passed, so the reply came at the end of the wait and not at once.
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(250));
}

TEST_F(LoopbackHostTest, ListensOnTheLoopbackAddressOnly) {
  start();
  EXPECT_EQ(host_->bound_address(), "127.0.0.1");
  // Port 0 was asked for, so a nonzero value is the ephemeral port the socket got.
  EXPECT_NE(host_->port(), 0);
  EXPECT_EQ(host_->url(), "http://127.0.0.1:" + std::to_string(host_->port()) + "/");
  // Another address of the loopback range reaches a socket bound to any address, not this one.
  EXPECT_EQ(http_call("127.0.0.2", host_->port(), get_call("/")).status, 0);
  EXPECT_EQ(get("/").status, 200);
}

// The connect's reply names the event socket; an event sent on it is handled like one sent by
// request, acknowledgement and earlier batches included.
TEST_F(LoopbackHostTest, EventsGoOnTheSocketTheConnectNames) {
  session_.prevent_default_for("contextmenu");
  start();
  const HttpReply page = get("/");
  // Cross-origin isolation is what gives the page shared memory to wait on.
  EXPECT_EQ(page.headers.at("cross-origin-opener-policy"), "same-origin");
  EXPECT_EQ(page.headers.at("cross-origin-embedder-policy"), "require-corp");
  // The connect reply names the socket's URL.
  const json connected = json::parse(post_event({{"type", "connect"}}).body);
  const std::string url = connected.value("socket", "");
  const std::string prefix = "ws://127.0.0.1:";
  ASSERT_TRUE(url.starts_with(prefix) && url.ends_with("/ui/events")) << connected;
  // std::stoi reads the digits after the prefix and stops at the '/' of the path.
  const auto socket_port = static_cast<std::uint16_t>(std::stoi(url.substr(prefix.size())));
  // Only the connect reply names the socket.
  EXPECT_FALSE(json::parse(post_event({{"type", "click"}, {"target", 1}}).body).contains("socket"));

  const std::string origin = "http://127.0.0.1:" + std::to_string(host_->port());
  // The Host and Origin are those a page loaded from the host would send.
  WebSocketClient socket(socket_port, "/ui/events", "127.0.0.1:" + std::to_string(socket_port),
                         origin);
  // 101 means the server switched protocols, so the socket is open.
  ASSERT_EQ(socket.status(), 101);
  // The page's probe is answered by the socket itself: the session never sees it.
  const std::size_t before = session_.messages().size();
  ASSERT_TRUE(socket.send_text("probe"));
  EXPECT_EQ(socket.receive_text(), "probe");
  EXPECT_EQ(session_.messages().size(), before);
  ASSERT_TRUE(socket.send_text(json({{"type", "contextmenu"}, {"target", 1}}).dump()));
  // value_or("null") turns a missing frame into null, so the comparison fails instead of the parse
  // throwing.
  EXPECT_EQ(json::parse(socket.receive_text().value_or("null")), json({{"prevent_default", true}}));

  session_.queue_batch({{"settxt", 2, "two"}});
  while (host_->kept_batches() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Ack 1 over the socket drops nothing the page lacks, so the reply brings batch 2, as a posted
  // event's would.
  ASSERT_TRUE(socket.send_text(json({{"type", "click"}, {"target", 1}, {"ack", 1}}).dump()));
  const json reply = json::parse(socket.receive_text().value_or("null"));
  ASSERT_TRUE(reply.contains("batches")) << reply;
  EXPECT_EQ(reply["batches"][0]["seq"], 2);
  ASSERT_TRUE(socket.send_text(json({{"type", "click"}, {"target", 1}, {"ack", 2}}).dump()));
  // Ack 2 leaves nothing kept, so the reply is the bare prevent_default answer.
  EXPECT_EQ(socket.receive_text(), R"({"prevent_default":false})");
  EXPECT_EQ(host_->kept_batches(), 0u);

  // A reply longer than one frame's short forms.
  const std::string long_text(100000, 'x');
  ASSERT_TRUE(
      socket.send_text(json({{"type", "input"}, {"target", 1}, {"value", long_text}}).dump()));
  EXPECT_TRUE(socket.receive_text().has_value());
  // The session got the whole 100000-character value, which was sent with the frame's 8-byte
  // length form.
  EXPECT_EQ(session_.last_message("input")["value"], long_text);
}

// A WebSocket is not bound by the same-origin rule: the socket itself checks who asks.
TEST_F(LoopbackHostTest, TheSocketRefusesOtherOriginsNamesAndPaths) {
  start();
  const json connected = json::parse(post_event({{"type", "connect"}}).body);
  const std::string url = connected.value("socket", "");
  ASSERT_FALSE(url.empty()) << connected;
  const auto port =
      static_cast<std::uint16_t>(std::stoi(url.substr(std::string("ws://127.0.0.1:").size())));
  const std::string page = std::to_string(host_->port());
  const std::string self = std::to_string(port);
  struct Case {
    const char* what;
    std::string path, host, origin;
    int status;
  };
  // localhost is accepted as well as 127.0.0.1. A foreign origin, the socket's own port as origin,
  // a foreign Host name, and another path each get 403.
  const Case cases[] = {
      {"the page's origin", "/ui/events", "127.0.0.1:" + self, "http://127.0.0.1:" + page, 101},
      {"by localhost", "/ui/events", "localhost:" + self, "http://localhost:" + page, 101},
      {"another site", "/ui/events", "127.0.0.1:" + self, "http://attacker.example", 403},
      {"another port of this machine", "/ui/events", "127.0.0.1:" + self,
       "http://127.0.0.1:" + self, 403},
      {"a rebound name", "/ui/events", "attacker.example:" + self, "http://127.0.0.1:" + page, 403},
      {"another path", "/other", "127.0.0.1:" + self, "http://127.0.0.1:" + page, 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WebSocketClient socket(port, c.path, c.host, c.origin);
    EXPECT_EQ(socket.status(), c.status);
  }
  EXPECT_EQ(session_.count("click"), 0u);
}

}  // namespace

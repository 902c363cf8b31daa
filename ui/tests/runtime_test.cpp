// The runtime as hosts see it: never re-entrant, batches numbered in order, a connect
// answered by a reset that rebuilds everything, head links in tree order.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "headless_host.hpp"
#include "ui.hpp"

namespace {

using nlohmann::json;
using ui::Signal;
using ui::headless::HeadlessHost;
using ui::headless::HeadLink;
using namespace ui::html;

// Each click on ".inc" appends the count it saw before incrementing, so the tests can check both
// the order in which clicks were handled and the value each one saw.
std::vector<std::string> g_log;
std::function<void()> g_modal;  // what the ".modal" button runs, like a modal file dialog

struct CounterProps {
  Signal<int> count;
  bool operator==(const CounterProps&) const = default;
};

ui::Element Counter(const CounterProps& p) {
  // The handler reads with peek rather than get, increments, and calls prevent_default. That last
  // call is what makes every entry in the replies of the first test true.
  return div()(button().cls("inc").on_click([count = p.count](ui::Event& e) {
    g_log.push_back("click " + std::to_string(count.peek()));
    count.set(count.peek() + 1);
    e.prevent_default();
  })(std::to_string(p.count.get())),
               button().cls("modal").on_click([] {
                 // g_modal is empty unless a test installs it, so a click on ".modal" normally
                 // does nothing.
                 if (g_modal) g_modal();
               })("modal"));
}

// Builds the JSON a page would send for a click on the ".inc" button, addressed by the id that the
// host's mirror holds for it.
std::string click_message(const HeadlessHost& host) {
  return json{{"type", "click"}, {"target", host.get(".inc").id}}.dump();
}

// The fixture clears the process-wide log before each test and gives each test a fresh count
// starting at 0.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Signal<int> count{0};
};

TEST_F(RuntimeTest, MessagesDuringGuardedCodeAreHeldThenHandledInOrder) {
  HeadlessHost host(ui::component(&Counter, CounterProps{count}));
  const std::size_t batches = host.batches_received();
  std::vector<bool> replies;  // prevent_default of each, once its batches are applied
  auto reply = [&](std::string r) { replies.push_back(host.take_reply(r)); };

  host.runtime().run_guarded([&] {
    // A modal dialog's nested main loop delivers two clicks and asks for pending work.
    host.runtime().handle_message(click_message(host), reply);
    host.runtime().handle_message(click_message(host), reply);
    host.runtime().run_pending();
    // This write lands before either held click is handled. So the first click logs 10, the second
    // logs 11, and the field ends at 12.
    count.set(10);
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(host.batches_received(), batches);  // no render in the middle
  });
  EXPECT_EQ(g_log, (std::vector<std::string>{"click 10", "click 11"}));
  EXPECT_EQ(replies, (std::vector<bool>{true, true}));
  EXPECT_EQ(host.text_of(".inc"), "12");  // each click's change came in its own reply
}

TEST_F(RuntimeTest, MessagesDuringAHandlerOrATaskStepWaitForItsEnd) {
  HeadlessHost host(ui::component(&Counter, CounterProps{count}));
  std::vector<std::string> replies;
  const std::string click = click_message(host);
  // Stands in for a nested main loop that delivers a click while other code is still running. No
  // reply may arrive before the nested call returns, so the click is handled after "nested loop
  // over" is logged.
  auto nested = [&] {
    const std::size_t replied = replies.size();
    host.runtime().handle_message(click, [&](std::string r) { replies.push_back(r); });
    EXPECT_EQ(replies.size(), replied);
    g_log.push_back("nested loop over");
  };

  // From a task step.
  auto step = [](decltype(nested) run) -> ui::Task<> {
    run();
    co_return;
  };
  host.runtime().spawn(step(nested));
  host.run_until_idle();
  EXPECT_EQ(g_log, (std::vector<std::string>{"nested loop over", "click 0"}));
  EXPECT_EQ(replies.size(), 1u);

  // From inside an event handler.
  g_log.clear();
  // Installs the nested loop behind ".modal" so it runs inside an event handler. The earlier click
  // raised the count to 1, hence "click 1". The hook is cleared again right after, so it does not
  // leak into other tests.
  g_modal = nested;
  host.click(".modal");
  g_modal = nullptr;
  EXPECT_EQ(g_log, (std::vector<std::string>{"nested loop over", "click 1"}));
  EXPECT_EQ(replies.size(), 2u);
}

TEST_F(RuntimeTest, BatchesCountUpAndAConnectRebuildsTheWholeTree) {
  HeadlessHost host(ui::component(&Counter, CounterProps{count}));
  // The mount batch is numbered 1, and each later batch takes the next number, such as 2 for the
  // first click.
  const auto first = json::parse(host.last_batch());
  EXPECT_EQ(first["seq"], 1);
  host.click(".inc");
  EXPECT_EQ(json::parse(host.last_batch())["seq"], 2);

  const std::string before = host.html();
  // A reconnect is answered with batch 3. It starts with a "reset" op, re-registers the click
  // listener, and rebuilds the same HTML.
  host.reconnect();
  const auto reset = json::parse(host.last_batch());
  EXPECT_EQ(reset["seq"], 3);
  EXPECT_EQ(reset["ops"][0], json::array({"reset"}));
  EXPECT_EQ(reset["ops"][1], json::array({"listen", "click"}));
  EXPECT_EQ(host.html(), before);
  // The earlier click left the count at 1, so this click on a rebuilt element shows 2.
  host.click(".inc");  // the rebuilt elements answer events
  EXPECT_EQ(host.text_of(".inc"), "2");
}

TEST_F(RuntimeTest, APageThatConnectsLateGetsEverythingInTheReset) {
  // A bare runtime with no host: mounting before any batch sink is set sends nothing and leaves
  // last_seq at 0.
  ui::Runtime runtime;
  runtime.mount(ui::component(&Counter, CounterProps{count}));  // no sink yet: nothing sent
  EXPECT_EQ(runtime.last_seq(), 0u);
  ui::headless::DomMirror mirror;
  std::vector<std::string> pushed;
  runtime.set_batch_sink([&](std::string batch) { pushed.push_back(std::move(batch)); });
  std::string reply;
  // The reset for a late connect comes back in the reply's "batches" array rather than through the
  // sink. Applying that single batch to an empty mirror reproduces the whole tree.
  runtime.handle_message(R"({"type":"connect"})", [&](std::string r) { reply = std::move(r); });
  EXPECT_TRUE(pushed.empty());  // the reset travels in the connect's reply
  const json batches = json::parse(reply).at("batches");
  ASSERT_EQ(batches.size(), 1u);
  mirror.apply(batches[0].dump());
  EXPECT_EQ(ui::headless::DomMirror::serialize(*mirror.body().children.at(0)),
            "<div><button class=\"inc\">0</button><button class=\"modal\">modal</button></div>");
}

struct HeadProps {
  Signal<bool> extra;
  Signal<std::vector<std::string>> sheets;
  bool operator==(const HeadProps&) const = default;
};

// Head links go to the host's head list, not the body. That is why html() shows only the ".body"
// div.
ui::Element Sheet(const std::string& name) {
  return ui::head_link("stylesheet", name + ".css");
}

// Mixes a fixed head link, a conditional one and a keyed list. The head list must follow this tree
// order through insertions, moves and removals.
ui::Element WithHead(const HeadProps& p) {
  return ui::fragment(
      ui::head_link("icon", "icons/icon.ico"),
      ui::when(p.extra.get(), [] { return ui::head_link("stylesheet", "extra.css"); }),
      ui::each(p.sheets.get(), [](const std::string& s) { return Sheet(s).key(s); }),
      div().cls("body")("content"));
}

TEST_F(RuntimeTest, HeadLinksFollowTheTreeOrder) {
  HeadProps props{Signal<bool>(false), Signal<std::vector<std::string>>({"main", "node"})};
  HeadlessHost host(ui::component(&WithHead, props));
  const std::vector<HeadLink> start = {
      {"icon", "icons/icon.ico"}, {"stylesheet", "main.css"}, {"stylesheet", "node.css"}};
  EXPECT_EQ(host.head_links(), start);
  EXPECT_EQ(host.html(), "<div class=\"body\">content</div>");

  props.extra.set(true);
  // Reorders the keyed sheets and inserts "canvas". Keys are the sheet names, so the links follow
  // the new order after the extra link.
  props.sheets.set({"node", "canvas", "main"});
  host.run_until_idle();
  const std::vector<HeadLink> moved = {{"icon", "icons/icon.ico"},
                                       {"stylesheet", "extra.css"},
                                       {"stylesheet", "node.css"},
                                       {"stylesheet", "canvas.css"},
                                       {"stylesheet", "main.css"}};
  EXPECT_EQ(host.head_links(), moved);
  // A reconnect rebuilds the head in the same order.
  host.reconnect();
  EXPECT_EQ(host.head_links(), moved);

  // Removing the extra link leaves 4, and "node.css" moves up to index 1.
  props.extra.set(false);
  host.run_until_idle();
  EXPECT_EQ(host.head_links().size(), 4u);
  EXPECT_EQ(host.head_links()[1], (HeadLink{"stylesheet", "node.css"}));
}

// Hands the receiving end of the channel to WithTask's first render. It is reset after use so that
// no later render spawns a second loop.
std::optional<ui::Receiver<std::string>> g_receiver;

// Each received command becomes the status text. The loop ends when recv yields nothing.
ui::Task<> command_loop(ui::Receiver<std::string> rx, Signal<std::string> status) {
  while (auto command = co_await rx.recv()) status.set("did " + *command);
}

struct StatusProps {
  Signal<std::string> status;
  bool operator==(const StatusProps&) const = default;
};

ui::Element WithTask(const StatusProps& p) {
  // The initializer runs once, so the receiver is moved out of the slot and the task spawned from
  // inside a render only on mount.
  ui::use_hook([&] {  // the first render only
    if (g_receiver) ui::spawn(command_loop(std::move(*g_receiver), p.status));
    g_receiver.reset();
    return true;
  });
  return div().cls("status")(p.status.get());
}

TEST_F(RuntimeTest, ATaskStartedByARenderWakesTheHostAndItsWritesRenderAfterItsStep) {
  Signal<std::string> status("idle");
  auto [tx, rx] = ui::channel<std::string>();
  g_receiver = std::move(rx);
  HeadlessHost host(ui::component(&WithTask, StatusProps{status}));
  int wakes = 0;
  host.runtime().set_waker([&] { ++wakes; });
  // Succeeds, since an empty result means the value was queued. The runtime's waker fires once.
  EXPECT_FALSE(tx.send("New"));
  EXPECT_EQ(wakes, 1);
  // The task has not stepped yet. run_pending runs its step and then renders its write, after
  // which no work is left.
  EXPECT_EQ(host.text_of(".status"), "idle");
  host.runtime().run_pending();
  EXPECT_EQ(host.text_of(".status"), "did New");
  EXPECT_FALSE(host.runtime().has_pending_work());
}

}  // namespace

#include "runtime.hpp"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "event_message.hpp"
#include "free_memory.hpp"
#include "ops.hpp"
#include "reply_text.hpp"

namespace ui {

using nlohmann::json;

namespace {

// A batch this large (a whole document) frees as much again when the step is over.
constexpr std::size_t kLargeBatchBytes = 1 << 20;

}  // namespace

// Marks program code: messages arriving meanwhile are held, and spawns go to our executor.
class Runtime::ProgramCode {
 public:
  explicit ProgramCode(Runtime& runtime) : runtime_(runtime), scope_(runtime.executor_.core()) {
    ++runtime_.depth_;
  }
  ~ProgramCode() { --runtime_.depth_; }
  ProgramCode(const ProgramCode&) = delete;
  ProgramCode& operator=(const ProgramCode&) = delete;

 private:
  Runtime& runtime_;
  detail::ExecutorScope scope_;
};

Runtime::Runtime() {
  executor_.set_waker([this] { wake(); });
  tree_.set_on_dirty([this] {
    if (depth_ == 0) wake();
  });
}

Runtime::~Runtime() = default;

void Runtime::mount(Element root) {
  {
    ProgramCode code(*this);
    tree_.mount(std::move(root));
  }
  finish_outermost();
}

bool Runtime::has_pending_work() const {
  return executor_.has_ready() || tree_.has_dirty() || !held_.empty();
}

void Runtime::set_batch_sink(std::function<void(std::string)> sink) {
  sink_ = std::move(sink);
}

void Runtime::set_waker(std::function<void()> wake) {
  waker_ = std::move(wake);
}

void Runtime::wake() {
  if (waker_) waker_();
}

void Runtime::handle_message(std::string message_json, std::function<void(std::string)> reply) {
  Held message{std::move(message_json), std::move(reply)};
  if (depth_ > 0 || draining_) {
    held_.push_back(std::move(message));
    return;
  }
  process(std::move(message));
  finish_outermost();
}

void Runtime::run_pending() {
  if (depth_ > 0 || draining_) return;  // called from a nested main loop: later
  {
    ProgramCode code(*this);
    executor_.run_ready();
  }
  finish_outermost();
}

void Runtime::run_guarded(const std::function<void()>& code) {
  if (depth_ > 0) {
    code();
    return;
  }
  {
    ProgramCode guard(*this);
    code();
  }
  finish_outermost();
}

void Runtime::process(Held message) {
  // What this message causes goes back in its reply, so the page applies it before the
  // browser moves on (a keystroke's echo can never land after the next keystroke).
  std::vector<std::string> caused;
  struct Capture {
    std::vector<std::string>*& slot;
    std::vector<std::string>* outer;
    Capture(std::vector<std::string>*& s, std::vector<std::string>* mine)
        : slot(s), outer(std::exchange(s, mine)) {}
    ~Capture() { slot = outer; }
  } capture(captured_, &caused);

  const json parsed = json::parse(message.message, nullptr, false);
  if (parsed.is_object() && parsed.value("type", json()) == "connect") {
    render_and_send();
    caused.clear();  // the reset replaces whatever came before it
    tree_.write_reset();
    send_batch();
    message.reply(reply_text(false, caused));
    return;
  }
  bool prevented = false;
  if (auto event = detail::read_event_message(parsed)) {
    ProgramCode code(*this);
    prevented = tree_.dispatch(event->target, event->event);
  }
  render_and_send();
  message.reply(reply_text(prevented, caused));
}

void Runtime::render_and_send() {
  {
    ProgramCode code(*this);
    tree_.render_dirty();
  }
  send_batch();
}

void Runtime::send_batch() {
  if (tree_.ops().empty()) return;
  std::string ops = tree_.ops().take();
  const bool large = ops.size() >= kLargeBatchBytes;
  if (captured_ != nullptr) {
    captured_->push_back(detail::batch_text(++seq_, ops));
  } else if (sink_) {
    sink_(detail::batch_text(++seq_, ops));
  }  // else nobody to show it to; a connect rebuilds everything
  if (large) {
    // What the step built and dropped on the way (the old tree, the ops text) is free now.
    ops = std::string();
    detail::give_back_free_memory();
  }
}

void Runtime::finish_outermost() {
  render_and_send();
  {
    // Messages that arrive while the held ones are handled queue up behind them.
    struct Draining {
      bool& flag;
      explicit Draining(bool& f) : flag(f) { flag = true; }
      ~Draining() { flag = false; }
    } draining(draining_);
    while (!held_.empty()) {
      Held next = std::move(held_.front());
      held_.pop_front();
      process(std::move(next));
    }
  }
  if (executor_.has_ready() || tree_.has_dirty()) wake();
}

}  // namespace ui

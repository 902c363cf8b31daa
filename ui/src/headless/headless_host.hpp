#pragma once
// The in-process host for tests: mounts a root component on a real `ui::Runtime`, applies
// every batch to a DOM mirror (through the JSON text, as the page would), finds elements by
// selector and sends events the way the page does.
//
//   ui::headless::HeadlessHost host(ui::component(&Canvas, props));
//   host.click(".zoom-button");
//   EXPECT_EQ(host.text_of(".canvas-info"), "Pos: (0, 0)Zoom: 110%");
//   auto card = host.find_by_class("node")[0];
//   host.mouse_down(host.find_all(card, ".node-title")[0], 10, 20);

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dom_mirror.hpp"
#include "element.hpp"
#include "event.hpp"
#include "runtime.hpp"

namespace ui::headless {

// An element of the mirror, by its node id.
struct El {
  std::int64_t id = kNone;
  static constexpr std::int64_t kNone = -100;
  explicit operator bool() const { return id != kNone; }
  friend bool operator==(El, El) = default;
};

struct HeadLink {
  std::string rel;
  std::string href;
  friend bool operator==(const HeadLink&, const HeadLink&) = default;
};

// An element given directly or as a selector (its first match, which must exist).
class Target {
 public:
  Target(El el) : el_(el) {}                             // NOLINT(google-explicit-constructor)
  Target(const char* selector) : selector_(selector) {}  // NOLINT
  Target(std::string selector) : selector_(std::move(selector)) {}  // NOLINT
  Target(std::string_view selector) : selector_(selector) {}        // NOLINT

 private:
  friend class HeadlessHost;
  El el_;
  std::string selector_;
};

class HeadlessHost {
 public:
  explicit HeadlessHost(Element root);

  Runtime& runtime() { return runtime_; }
  // Runs tasks, held messages and renders until nothing is left to do.
  void run_until_idle();
  // The page loads again: "connect", answered by a reset batch that rebuilds the mirror.
  void reconnect();

  // Finding, in document order.
  std::vector<El> find_all(std::string_view selector) const;
  std::vector<El> find_all(const Target& scope, std::string_view selector) const;
  El find(std::string_view selector) const;  // the first match, or a null El
  El get(std::string_view selector) const;   // the first match; throws when there is none
  std::vector<El> find_by_class(std::string_view cls) const;
  El find_by_id(std::string_view id) const;
  std::vector<El> find_by_tag(std::string_view tag) const;

  // Reading. A target that is no longer in the page throws std::runtime_error.
  bool exists(El el) const;
  std::string tag(const Target& target) const;
  std::optional<std::string> attr(const Target& target, std::string_view name) const;
  bool has_class(const Target& target, std::string_view cls) const;
  std::string text_of(const Target& target) const;
  // The `value` property as last set by a batch or by `input()` ("" before either).
  std::string value(const Target& target) const;
  El parent(const Target& target) const;
  std::vector<El> children(const Target& target) const;  // element children
  bool observed(const Target& target) const;
  std::vector<HeadLink> head_links() const;
  std::string html() const;  // the content of #ui-root, as DomMirror::serialize writes it
  std::string html(const Target& target) const;
  const DomMirror& mirror() const { return mirror_; }

  // Events, sent like the page sends them, then run until idle. Each returns whether a
  // handler prevented the default action. As in the page, an event of a type that nothing
  // listens to is not sent, nor a resize of an element that is not observed, nor a click on
  // a disabled form control (the browser delivers none).
  bool click(const Target& target, double x = 0, double y = 0);
  bool mouse_down(const Target& target, double x, double y, int button = 0);
  bool mouse_up(const Target& target, double x, double y, int button = 0);
  bool mouse_move(const Target& target, double x, double y);
  bool context_menu(const Target& target, double x, double y);
  bool wheel(const Target& target, double delta_y, double x = 0, double y = 0);
  bool key_down(const Target& target, std::string key, Modifiers modifiers = {});
  // Sets the field's value, as typing does, then sends the input event.
  bool input(const Target& target, std::string text);
  bool resize(const Target& target, double width, double height);
  // The focus moves into the target (the browser's focusin).
  bool focus_in(const Target& target);
  // The engine starts an HTML drag of the target (the browser's dragstart).
  bool drag_start(const Target& target, double x, double y);
  // Any message, as given; returns the reply's prevent_default.
  bool send_message(const nlohmann::json& message);
  // Applies the batches of a reply the runtime gave to a message sent by hand (as the page
  // does); returns its prevent_default.
  bool take_reply(const std::string& reply);

  std::size_t batches_received() const { return batches_; }
  std::size_t bytes_received() const { return bytes_; }
  const std::string& last_batch() const { return last_batch_; }

 private:
  El resolve(const Target& target) const;
  const MirrorNode& node(const Target& target) const;
  bool send_event(const Target& target, EventType type, nlohmann::json fields);
  void apply_batch(std::string batch);

  DomMirror mirror_;
  Runtime runtime_;
  std::size_t batches_ = 0;
  std::size_t bytes_ = 0;
  std::string last_batch_;
};

}  // namespace ui::headless

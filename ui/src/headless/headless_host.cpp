/*
 * Drives a runtime without a browser. The runtime's batches go into a DomMirror, and callers query
 * that mirror through selectors and send events as JSON messages shaped like the page's. The reply
 * to each message carries batches that are applied before its prevent_default flag is returned,
 * and each send then runs the runtime until no work is pending. A Target resolves either to a
 * stored element id or, when it has a selector, to the first match at the time of use. Events the
 * page would not send are dropped, and the call returns false.
 */
#include "headless_host.hpp"

#include <stdexcept>

#include "selector.hpp"

namespace ui::headless {
namespace {

using nlohmann::json;

// The upper bound on run_pending rounds; reaching it with work still pending throws instead of
// looping forever.
constexpr int kMaxRounds = 100000;

std::vector<El> elements(const std::vector<const MirrorNode*>& nodes) {
  std::vector<El> out;
  out.reserve(nodes.size());
  // Only ids are kept, so an El remains a usable handle after its node is removed, and exists can
  // tell the difference.
  for (const MirrorNode* node : nodes) out.push_back(El{node->id});
  return out;
}

// Walks from the node up through its ancestors, so a click inside a disabled button, input,
// textarea or select counts as disabled. SVG elements with those names do not count.
bool disabled_control(const MirrorNode* node) {
  for (; node != nullptr; node = node->parent) {
    const bool control = !node->svg && (node->tag == "button" || node->tag == "input" ||
                                        node->tag == "textarea" || node->tag == "select");
    if (control && node->attr("disabled") != nullptr) return true;
  }
  return false;
}

}  // namespace

HeadlessHost::HeadlessHost(Element root) {
  // Batches the runtime hands to the sink are applied to the mirror in the order they arrive.
  runtime_.set_batch_sink([this](std::string batch) { apply_batch(std::move(batch)); });
  runtime_.set_waker([] {});  // run_until_idle asks the runtime itself
  runtime_.mount(std::move(root));
  // Drains the work queued so far before the constructor returns.
  run_until_idle();
}

void HeadlessHost::run_until_idle() {
  for (int round = 0; round < kMaxRounds && runtime_.has_pending_work(); ++round) {
    runtime_.run_pending();
  }
  if (runtime_.has_pending_work()) throw std::runtime_error("the runtime never became idle");
}

void HeadlessHost::reconnect() {
  // Sends a connect message the same way as events, so it throws if the runtime gives no reply.
  send_message(json{{"type", "connect"}});
}

std::vector<El> HeadlessHost::find_all(std::string_view selector) const {
  return elements(select_all(mirror_.body(), selector));
}

std::vector<El> HeadlessHost::find_all(const Target& scope, std::string_view selector) const {
  return elements(select_all(node(scope), selector));
}

El HeadlessHost::find(std::string_view selector) const {
  auto all = find_all(selector);
  // Returns an empty El when nothing matches; get throws instead.
  return all.empty() ? El{} : all.front();
}

El HeadlessHost::get(std::string_view selector) const {
  El found = find(selector);
  if (!found) throw std::runtime_error("no element matches " + std::string(selector));
  return found;
}

std::vector<El> HeadlessHost::find_by_class(std::string_view cls) const {
  return find_all("." + std::string(cls));
}

El HeadlessHost::find_by_id(std::string_view id) const {
  return find("#" + std::string(id));
}

std::vector<El> HeadlessHost::find_by_tag(std::string_view tag) const {
  return find_all(tag);
}

// A Target with a selector is looked up again on every call, so it follows whichever element
// matches now. Otherwise the stored El is used as is.
El HeadlessHost::resolve(const Target& target) const {
  return target.selector_.empty() ? target.el_ : get(target.selector_);
}

const MirrorNode& HeadlessHost::node(const Target& target) const {
  const El el = resolve(target);
  const MirrorNode* found = mirror_.find(el.id);
  // An El whose node was removed or cleared by a reset throws here rather than reading stale data.
  if (found == nullptr) throw std::runtime_error("element " + std::to_string(el.id) + " is gone");
  return *found;
}

bool HeadlessHost::exists(El el) const {
  return mirror_.find(el.id) != nullptr;
}

std::string HeadlessHost::tag(const Target& target) const {
  return node(target).tag;
}

std::optional<std::string> HeadlessHost::attr(const Target& target, std::string_view name) const {
  const std::string* value = node(target).attr(name);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

bool HeadlessHost::has_class(const Target& target, std::string_view cls) const {
  return Selector("." + std::string(cls)).matches(node(target));
}

std::string HeadlessHost::text_of(const Target& target) const {
  return DomMirror::text_content(node(target));
}

std::string HeadlessHost::value(const Target& target) const {
  // An element whose value property was never set reads as an empty string.
  return node(target).value.value_or("");
}

El HeadlessHost::parent(const Target& target) const {
  const MirrorNode* up = node(target).parent;
  return up ? El{up->id} : El{};
}

std::vector<El> HeadlessHost::children(const Target& target) const {
  std::vector<El> out;
  for (const MirrorNode* child : node(target).children) {
    // Text nodes are skipped, so this lists only elements, while text_of includes texts.
    if (!child->is_text) out.push_back(El{child->id});
  }
  return out;
}

bool HeadlessHost::observed(const Target& target) const {
  return node(target).observed;
}

std::vector<HeadLink> HeadlessHost::head_links() const {
  std::vector<HeadLink> out;
  for (const MirrorNode* child : mirror_.head().children) {
    // Only direct link children of the head count, and a missing rel or href reads as an empty
    // string.
    if (child->is_text || child->tag != "link") continue;
    const std::string* rel = child->attr("rel");
    const std::string* href = child->attr("href");
    out.push_back({rel ? *rel : "", href ? *href : ""});
  }
  return out;
}

std::string HeadlessHost::html() const {
  std::string out;
  // The root div itself is left out; only its children are serialized, one after another.
  for (const MirrorNode* child : mirror_.body().children) out += DomMirror::serialize(*child);
  return out;
}

std::string HeadlessHost::html(const Target& target) const {
  return DomMirror::serialize(node(target));
}

void HeadlessHost::apply_batch(std::string batch) {
  ++batches_;
  bytes_ += batch.size();
  mirror_.apply(batch);
  last_batch_ = std::move(batch);
}

// The reply must be a JSON object. Each item of its batches is serialized again with dump and
// applied in order, and a missing prevent_default reads as false.
bool HeadlessHost::take_reply(const std::string& reply) {
  const json parsed = json::parse(reply, nullptr, false);
  if (!parsed.is_object()) throw std::runtime_error("a reply that is not an object: " + reply);
  if (const auto batches = parsed.find("batches"); batches != parsed.end()) {
    for (const json& batch : *batches) apply_batch(batch.dump());
  }
  return parsed.value("prevent_default", false);
}

bool HeadlessHost::send_message(const json& message) {
  std::optional<bool> prevented;
  // Applied in the reply, as the page applies it before its listener returns.
  runtime_.handle_message(message.dump(-1, ' ', false, json::error_handler_t::replace),
                          [&](std::string reply) { prevented = take_reply(reply); });
  // The check comes after the drain, so a reply the runtime produces during run_until_idle also
  // counts.
  run_until_idle();
  if (!prevented) throw std::runtime_error("the runtime never replied to " + message.dump());
  return *prevented;
}

bool HeadlessHost::send_event(const Target& target, EventType type, json fields) {
  const MirrorNode& element = node(target);
  const std::string_view name = event_type_name(type);
  // A resize goes only to observed elements, and every other type goes only when some listen op
  // named it. A dropped event never reaches the runtime, and false comes back.
  if (type == EventType::resize ? !element.observed : !mirror_.listening(name)) return false;
  // Clicks on or inside a disabled form control are dropped before any message is built.
  if (type == EventType::click && disabled_control(&element)) return false;
  // Every field the page may report starts at a neutral value, so the runtime receives a full
  // message. update then overwrites only the caller's fields; a click, for example, keeps button
  // 0.
  json message = {{"type", name},     {"target", element.id}, {"clientX", 0},    {"clientY", 0},
                  {"button", 0},      {"deltaY", 0},          {"key", ""},       {"ctrlKey", false},
                  {"metaKey", false}, {"shiftKey", false},    {"altKey", false}, {"value", ""},
                  {"width", 0},       {"height", 0}};
  message.update(fields);
  return send_message(message);
}

bool HeadlessHost::click(const Target& target, double x, double y) {
  return send_event(target, EventType::click, {{"clientX", x}, {"clientY", y}});
}

bool HeadlessHost::mouse_down(const Target& target, double x, double y, int button) {
  return send_event(target, EventType::mouse_down,
                    {{"clientX", x}, {"clientY", y}, {"button", button}});
}

bool HeadlessHost::mouse_up(const Target& target, double x, double y, int button) {
  return send_event(target, EventType::mouse_up,
                    {{"clientX", x}, {"clientY", y}, {"button", button}});
}

bool HeadlessHost::mouse_move(const Target& target, double x, double y) {
  return send_event(target, EventType::mouse_move, {{"clientX", x}, {"clientY", y}});
}

bool HeadlessHost::context_menu(const Target& target, double x, double y) {
  // A context menu always reports button 2.
  return send_event(target, EventType::context_menu,
                    {{"clientX", x}, {"clientY", y}, {"button", 2}});
}

bool HeadlessHost::wheel(const Target& target, double delta_y, double x, double y) {
  return send_event(target, EventType::wheel,
                    {{"deltaY", delta_y}, {"clientX", x}, {"clientY", y}});
}

bool HeadlessHost::key_down(const Target& target, std::string key, Modifiers modifiers) {
  return send_event(target, EventType::key_down,
                    {{"key", std::move(key)},
                     {"ctrlKey", modifiers.ctrl},
                     {"metaKey", modifiers.meta},
                     {"shiftKey", modifiers.shift},
                     {"altKey", modifiers.alt}});
}

bool HeadlessHost::input(const Target& target, std::string text) {
  const El el = resolve(target);
  // The mirror's value is set before sending, so a handler reading the field sees the new text. If
  // the El is gone, this step is skipped and send_event then throws.
  if (MirrorNode* field = mirror_.find(el.id)) field->value = text;
  return send_event(el, EventType::input, {{"value", std::move(text)}});
}

bool HeadlessHost::resize(const Target& target, double width, double height) {
  return send_event(target, EventType::resize, {{"width", width}, {"height", height}});
}

bool HeadlessHost::focus_in(const Target& target) {
  // Sent with no extra fields, so every field keeps its neutral value.
  return send_event(target, EventType::focus_in, nlohmann::json::object());
}

bool HeadlessHost::drag_start(const Target& target, double x, double y) {
  return send_event(target, EventType::drag_start, {{"clientX", x}, {"clientY", y}});
}

}  // namespace ui::headless

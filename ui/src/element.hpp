#pragma once
// Element values and the small syntax that builds them:
//
//   div().cls("zoom-controls")(
//       button().cls("zoom-button").on_click([=] { zoom_in(); })("+"),
//       when(banner, [&] { return div().cls("canvas-warning-banner")(*banner); }))
//
// An `Element` is any child: a tag element, a text, a child component, a fragment (a group
// occupying one place) or a hole (nothing shown, the place is kept).

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "event.hpp"
#include "node.hpp"

namespace ui {

class Tag;

class Element {
 public:
  Element() = default;  // a hole
  Element(std::string text);
  Element(std::string_view text) : Element(std::string(text)) {}
  Element(const char* text) : Element(std::string(text)) {}
  Element(Tag& tag);
  Element(Tag&& tag);
  Element(std::vector<Element> children);  // a fragment
  explicit Element(std::unique_ptr<detail::Node> node) : node_(std::move(node)) {}

  // Matches this child to the previous render's child with the same key among its siblings.
  // A hole ignores its key.
  Element key(std::string key) &&;

  bool is_hole() const { return node_ == nullptr; }
  std::unique_ptr<detail::Node> release() && { return std::move(node_); }

 private:
  std::unique_ptr<detail::Node> node_;
};

// Builder of one tag element; chain setters, then call it with the children (or let it
// convert to an `Element` when it has none). Calling or converting consumes the builder.
// To set something conditionally, keep it in a variable: `auto b = div(); if (x) b.cls("x");`.
class Tag {
 public:
  Tag(std::string_view tag, Ns ns);

  Tag& key(std::string key);
  // Sets an attribute; setting a name again replaces its value in place.
  Tag& attr(std::string_view name, std::string value);
  Tag& cls(std::string value) { return attr("class", std::move(value)); }
  Tag& id(std::string value) { return attr("id", std::move(value)); }
  Tag& style(std::string value) { return attr("style", std::move(value)); }
  // A boolean attribute: present (empty value) when `on`, absent otherwise.
  Tag& flag(std::string_view name, bool on);
  Tag& disabled(bool on) { return flag("disabled", on); }
  // The `value` property of an input or textarea, set again on every render.
  Tag& value(std::string value);

  // A handler takes `Event&` or nothing; one handler per event type (the last one set).
  template <class F>
  Tag& on(EventType type, F&& handler) {
    if constexpr (std::invocable<F&, Event&>) {
      return listen(type, std::function<void(Event&)>(std::forward<F>(handler)));
    } else {
      static_assert(std::invocable<F&>, "a handler takes ui::Event& or nothing");
      return listen(type, [f = std::forward<F>(handler)](Event&) mutable { f(); });
    }
  }
  template <class F>
  Tag& on_click(F&& f) {
    return on(EventType::click, std::forward<F>(f));
  }
  template <class F>
  Tag& on_mouse_down(F&& f) {
    return on(EventType::mouse_down, std::forward<F>(f));
  }
  template <class F>
  Tag& on_mouse_up(F&& f) {
    return on(EventType::mouse_up, std::forward<F>(f));
  }
  template <class F>
  Tag& on_mouse_move(F&& f) {
    return on(EventType::mouse_move, std::forward<F>(f));
  }
  template <class F>
  Tag& on_context_menu(F&& f) {
    return on(EventType::context_menu, std::forward<F>(f));
  }
  template <class F>
  Tag& on_wheel(F&& f) {
    return on(EventType::wheel, std::forward<F>(f));
  }
  template <class F>
  Tag& on_key_down(F&& f) {
    return on(EventType::key_down, std::forward<F>(f));
  }
  template <class F>
  Tag& on_input(F&& f) {
    return on(EventType::input, std::forward<F>(f));
  }
  template <class F>
  Tag& on_resize(F&& f) {
    return on(EventType::resize, std::forward<F>(f));
  }
  template <class F>
  Tag& on_focus_in(F&& f) {
    return on(EventType::focus_in, std::forward<F>(f));
  }
  template <class F>
  Tag& on_drag_start(F&& f) {
    return on(EventType::drag_start, std::forward<F>(f));
  }

  template <class... Children>
  Element operator()(Children&&... children) {
    node_->children.reserve(node_->children.size() + sizeof...(children));
    (append(Element(std::forward<Children>(children))), ...);
    return Element(std::move(node_));
  }

 private:
  friend class Element;
  Tag& listen(EventType type, std::function<void(Event&)> fn);
  void append(Element child);
  std::unique_ptr<detail::Node> node_;
};

// Any HTML or SVG element by tag name.
inline Tag h(std::string_view tag) {
  return Tag(tag, Ns::html);
}
inline Tag s(std::string_view tag) {
  return Tag(tag, Ns::svg);
}

inline Element text(std::string value) {
  return Element(std::move(value));
}
inline Element none() {
  return Element();
}

template <class... Children>
Element fragment(Children&&... children) {
  std::vector<Element> list;
  list.reserve(sizeof...(children));
  (list.emplace_back(std::forward<Children>(children)), ...);
  return Element(std::move(list));
}

// The element that `make()` returns when `shown`, else a hole at its place.
template <class F>
Element when(bool shown, F&& make) {
  if (!shown) return Element();
  return Element(std::forward<F>(make)());
}

// A fragment with one child per item of `range`, in order.
template <class Range, class F>
Element each(Range&& range, F&& make) {
  std::vector<Element> list;
  if constexpr (requires { range.size(); }) list.reserve(range.size());
  for (auto&& item : range) list.emplace_back(make(item));
  return Element(std::move(list));
}

// A `link` element placed into the document head, in the order of the tree.
Element head_link(std::string rel, std::string href);

namespace html {
inline Tag div() {
  return h("div");
}
inline Tag span() {
  return h("span");
}
inline Tag button() {
  return h("button");
}
inline Tag input() {
  return h("input");
}
inline Tag textarea() {
  return h("textarea");
}
inline Tag label() {
  return h("label");
}
inline Tag p() {
  return h("p");
}
}  // namespace html

namespace svg {
inline Tag svg() {
  return s("svg");
}
inline Tag defs() {
  return s("defs");
}
inline Tag pattern() {
  return s("pattern");
}
inline Tag g() {
  return s("g");
}
inline Tag circle() {
  return s("circle");
}
inline Tag line() {
  return s("line");
}
inline Tag rect() {
  return s("rect");
}
inline Tag path() {
  return s("path");
}
}  // namespace svg

}  // namespace ui

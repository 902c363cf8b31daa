/*
 * Builds the Node trees behind Element and Tag: each constructor or setter fills one Node, and
 * each finished child is moved into its parent's child list, so a whole tree is owned by one
 * Element. Attributes and listeners stay unique per name or event type, and setting one again
 * replaces it in place.
 */
#include "element.hpp"

#include <algorithm>

#include "component.hpp"

namespace ui {

using detail::Kind;
using detail::Node;

Element::Element(std::string text) : node_(std::make_unique<Node>(Kind::text)) {
  node_->name = std::move(text);
}

// This consumes the builder, moving its node into the Element and leaving the Tag without one.
Element::Element(Tag& tag) : node_(std::move(tag.node_)) {}
// Inside this body the named rvalue is an lvalue, so the Tag& overload does the move.
Element::Element(Tag&& tag) : Element(tag) {}

Element::Element(std::vector<Element> children) : node_(std::make_unique<Node>(Kind::fragment)) {
  node_->children.reserve(children.size());
  // Holes stay as null entries, so each keeps its place among the siblings.
  for (Element& child : children) node_->children.push_back(std::move(child).release());
}

Element Element::key(std::string key) && {
  // A hole has no node, so its key is dropped.
  if (node_) {
    node_->key = std::move(key);
    node_->keyed = true;
  }
  return std::move(*this);
}

Tag::Tag(std::string_view tag, Ns ns) : node_(std::make_unique<Node>(Kind::tag)) {
  node_->name = std::string(tag);
  node_->ns = ns;
}

Tag& Tag::key(std::string key) {
  node_->key = std::move(key);
  node_->keyed = true;
  return *this;
}

Tag& Tag::attr(std::string_view name, std::string value) {
  auto& attrs = node_->attrs;
  // Replacing an attribute in place keeps its original position in the list.
  auto it = std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.name == name; });
  if (it != attrs.end()) {
    it->value = std::move(value);
  } else {
    attrs.push_back({std::string(name), std::move(value)});
  }
  return *this;
}

Tag& Tag::flag(std::string_view name, bool on) {
  // A flag that is on is stored as an attribute with an empty value.
  if (on) return attr(name, "");
  auto& attrs = node_->attrs;
  std::erase_if(attrs, [&](const auto& a) { return a.name == name; });
  return *this;
}

Tag& Tag::value(std::string value) {
  node_->has_value = true;
  node_->value = std::move(value);
  return *this;
}

Tag& Tag::listen(EventType type, std::function<void(Event&)> fn) {
  auto& listeners = node_->listeners;
  auto it = std::find_if(listeners.begin(), listeners.end(),
                         [&](const auto& l) { return l.type == type; });
  if (it != listeners.end()) {
    it->fn = std::move(fn);
  } else {
    listeners.push_back({type, std::move(fn)});
  }
  return *this;
}

void Tag::append(Element child) {
  node_->children.push_back(std::move(child).release());
}

Element head_link(std::string rel, std::string href) {
  Tag link("link", Ns::html);
  link.attr("rel", std::move(rel)).attr("href", std::move(href));
  Element element(link);
  // in_head is set on the Node itself, so the link is released from its Element, marked, and
  // wrapped again.
  auto node = std::move(element).release();
  node->in_head = true;
  return Element(std::move(node));
}

}  // namespace ui

namespace ui::detail {

Element component_element(RenderId id, std::unique_ptr<PropsBase> props) {
  auto node = std::make_unique<Node>(Kind::component);
  node->render_id = id;
  node->props = std::move(props);
  // The component's props are stored on its node, and render_id is what compatible compares to
  // tell components apart.
  return Element(std::move(node));
}

}  // namespace ui::detail

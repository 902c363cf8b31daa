/*
 * Keeps a tree of MirrorNode objects and changes it op by op from batch texts. The id map owns
 * every node, and nodes link to each other through raw parent and child pointers. apply checks the
 * batch shape and sequence number, then dispatches each op by name. node and element look ids up
 * and throw through refuse when an id is unknown or of the wrong kind. build turns the nested
 * arrays of a tree op into nodes. Ids 0 and -1 are the fixed root and head, which clear recreates.
 * serialize and text_content read a subtree back out for comparison.
 */
#include "dom_mirror.hpp"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace ui::headless {
namespace {

using nlohmann::json;

// Every rejection goes through here, so each failure of apply surfaces as std::runtime_error with
// the reason in its message.
[[noreturn]] void refuse(const std::string& why) {
  throw std::runtime_error("the page could not apply a batch: " + why);
}

// Reads op[at] as an integer id. It refuses when the op is too short or the slot holds anything
// else, such as the string "5".
std::int64_t id_arg(const json& op, std::size_t at) {
  if (op.size() <= at || !op[at].is_number_integer()) refuse("op without a node id: " + op.dump());
  return op[at].get<std::int64_t>();
}

const std::string& text_arg(const json& op, std::size_t at) {
  if (op.size() <= at || !op[at].is_string()) refuse("op without a text: " + op.dump());
  // The reference points into the op, so it stays valid only while the parsed batch lives.
  return op[at].get_ref<const std::string&>();
}

// &, < and > are always replaced, but a double quote only inside attribute values. The text a"b
// stays a"b, while the same attribute value becomes a&quot;b.
void escape_into(std::string& out, std::string_view text, bool in_attribute) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        if (in_attribute) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default:
        out += c;
    }
  }
}

}  // namespace

const std::string* MirrorNode::attr(std::string_view name) const {
  for (const auto& [n, v] : attrs) {
    // Linear search in the order the attributes were set; the first pair with the name is
    // returned.
    if (n == name) return &v;
  }
  return nullptr;
}

DomMirror::DomMirror() {
  clear();
}

// Drops every node, then recreates the root div with id ui-root under id 0 and the head under id
// -1. root_ and head_ are taken before the unique_ptrs move into the map, which owns the nodes
// afterwards.
void DomMirror::clear() {
  nodes_.clear();
  auto root = std::make_unique<MirrorNode>();
  root->id = 0;
  root->tag = "div";
  root->attrs.push_back({"id", "ui-root"});
  auto head = std::make_unique<MirrorNode>();
  head->id = -1;
  head->tag = "head";
  root_ = root.get();
  head_ = head.get();
  nodes_[0] = std::move(root);
  nodes_[-1] = std::move(head);
}

const MirrorNode* DomMirror::find(std::int64_t id) const {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : it->second.get();
}

MirrorNode* DomMirror::find(std::int64_t id) {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : it->second.get();
}

MirrorNode& DomMirror::node(std::int64_t id) {
  MirrorNode* found = find(id);
  if (found == nullptr) refuse("unknown node id " + std::to_string(id));
  return *found;
}

MirrorNode& DomMirror::element(std::int64_t id) {
  MirrorNode& found = node(id);
  if (found.is_text) refuse("node " + std::to_string(id) + " is a text, not an element");
  return found;
}

void DomMirror::create(std::int64_t id, bool is_text) {
  // The fixed ids and any id still present are refused, so an id can be reused only after rm
  // removed it or a reset cleared everything.
  if (id == 0 || id == -1 || nodes_.contains(id)) refuse("id " + std::to_string(id) + " in use");
  auto fresh = std::make_unique<MirrorNode>();
  fresh->id = id;
  fresh->is_text = is_text;
  nodes_[id] = std::move(fresh);
}

void DomMirror::detach(MirrorNode& child) {
  if (child.parent == nullptr) return;
  // Removes the child's pointer from its parent's list and clears the back link; a node without a
  // parent is left alone.
  std::erase(child.parent->children, &child);
  child.parent = nullptr;
}

void DomMirror::forget(MirrorNode& gone) {
  // The page drops its observer along with the node.
  for (MirrorNode* child : std::vector<MirrorNode*>(gone.children)) forget(*child);
  nodes_.erase(gone.id);
}

MirrorNode& DomMirror::build(const json& shape, std::optional<std::int64_t>& next) {
  // A bare string is a text node that takes the running id. It cannot start a tree, because no id
  // has been given yet.
  if (shape.is_string()) {
    if (!next) refuse("a tree's first node without an id");
    create(*next, true);
    MirrorNode& text = node(*next);
    text.text = shape.get<std::string>();
    next = *next + 1;
    return text;
  }
  if (!shape.is_array() || shape.empty()) refuse("malformed tree node " + shape.dump());
  std::size_t at = 0;
  // A leading integer sets the id explicitly, and the count continues from there. For example,
  // [10,"p",[],"hi"] makes element 10 and text 11.
  if (shape[0].is_number_integer()) {
    next = shape[0].get<std::int64_t>();
    at = 1;
  }
  if (!next) refuse("a tree's first node without an id: " + shape.dump());
  const std::int64_t id = *next;
  next = id + 1;
  // Only the form with an explicit id can be a one-item text, such as [12,"hi"]; ["hi"] alone is
  // refused.
  if (shape.size() == at + 1) {  // a text with its id
    if (at == 0 || !shape[at].is_string()) refuse("malformed tree node " + shape.dump());
    create(id, true);
    node(id).text = shape[at].get<std::string>();
    return node(id);
  }
  if (!shape[at].is_string() || !shape[at + 1].is_array())
    refuse("malformed element " + shape.dump());
  std::string tag = shape[at].get<std::string>();
  // An svg: prefix is stripped and kept as a flag. Any other colon, or an empty tag, is refused.
  const bool svg = tag.starts_with("svg:");
  if (svg) tag.erase(0, 4);
  if (tag.empty() || tag.find(':') != std::string::npos) refuse("bad tag " + shape[at].dump());
  create(id, false);
  MirrorNode& fresh = node(id);
  fresh.tag = std::move(tag);
  fresh.svg = svg;
  const json& attrs = shape[at + 1];
  // The attribute list holds name/value pairs, and an odd trailing item is the value property. For
  // example, ["class","a","x"] sets class=a and the value x.
  for (std::size_t i = 0; i < attrs.size(); ++i) {
    if (!attrs[i].is_string()) refuse("attribute not a text: " + attrs.dump());
    if (i + 1 == attrs.size()) {
      fresh.value = attrs[i].get<std::string>();
      break;
    }
    const std::string& attr_name = attrs[i].get_ref<const std::string&>();
    if (attr_name.empty()) refuse("an attribute without a name");
    if (fresh.attr(attr_name) != nullptr) refuse("attribute " + attr_name + " twice");
    if (!attrs[i + 1].is_string()) refuse("attribute not a text: " + attrs.dump());
    fresh.attrs.emplace_back(attr_name, attrs[i + 1].get<std::string>());
    ++i;
  }
  // Children follow in document order and share `next`, so ids run depth-first: each child takes
  // the id after the last node of its previous sibling's subtree.
  for (std::size_t i = at + 2; i < shape.size(); ++i) {
    MirrorNode& child = build(shape[i], next);
    fresh.children.push_back(&child);
    child.parent = &fresh;
  }
  return fresh;
}

void DomMirror::apply(std::string_view batch_json) {
  // Parsing without exceptions yields a discarded value for bad JSON. That value is not an object,
  // so it is refused here.
  const json batch = json::parse(batch_json, nullptr, false);
  if (!batch.is_object() || !batch.contains("seq") || !batch["seq"].is_number_unsigned() ||
      !batch.contains("ops") || !batch["ops"].is_array()) {
    refuse("not a batch: " + std::string(batch_json));
  }
  const auto seq = batch["seq"].get<std::uint64_t>();
  const json& ops = batch["ops"];
  // A batch whose first op is reset may carry any seq, and the count restarts from it. Otherwise
  // seq must be exactly one more than the last, such as 7 after 6.
  const bool resets = !ops.empty() && ops[0].is_array() && !ops[0].empty() && ops[0][0] == "reset";
  if (!resets && seq != last_seq_ + 1) {
    refuse("seq " + std::to_string(seq) + " after " + std::to_string(last_seq_));
  }
  // Seq is recorded before the ops run. A batch refused halfway still counts as seen, and its
  // earlier ops stay applied.
  last_seq_ = seq;

  for (const json& op : ops) {
    if (!op.is_array() || op.empty() || !op[0].is_string()) refuse("malformed op " + op.dump());
    const std::string& name = op[0].get_ref<const std::string&>();
    if (name == "reset") {
      clear();
    } else if (name == "tree") {
      // Each shape after the parent and the before-node is inserted before the same anchor, so
      // several trees keep their listed order. `next` carries over between them, so later trees
      // continue the ids of earlier ones.
      MirrorNode& parent = element(id_arg(op, 1));
      MirrorNode* before = nullptr;
      if (op.size() > 2 && !op[2].is_null()) {
        before = &node(id_arg(op, 2));
        if (before->parent != &parent) refuse("insert before a node of another parent");
      }
      std::optional<std::int64_t> next;
      for (std::size_t i = 3; i < op.size(); ++i) {
        MirrorNode& built = build(op[i], next);
        auto at = before ? std::find(parent.children.begin(), parent.children.end(), before)
                         : parent.children.end();
        parent.children.insert(at, &built);
        built.parent = &parent;
      }
    } else if (name == "attr") {
      MirrorNode& target = element(id_arg(op, 1));
      const std::string& attr_name = text_arg(op, 2);
      const std::string& value = text_arg(op, 3);
      auto it = std::find_if(target.attrs.begin(), target.attrs.end(),
                             [&](const auto& a) { return a.first == attr_name; });
      // Setting an existing attribute keeps its position, while a new one goes last; attr lookups
      // follow this order.
      if (it != target.attrs.end()) {
        it->second = value;
      } else {
        target.attrs.emplace_back(attr_name, value);
      }
    } else if (name == "unattr") {
      MirrorNode& target = element(id_arg(op, 1));
      const std::string& attr_name = text_arg(op, 2);
      std::erase_if(target.attrs, [&](const auto& a) { return a.first == attr_name; });
    } else if (name == "prop") {
      MirrorNode& target = element(id_arg(op, 1));
      if (text_arg(op, 2) != "value") refuse("unknown property " + text_arg(op, 2));
      if (target.value != text_arg(op, 3)) target.value = text_arg(op, 3);
    } else if (name == "settxt") {
      MirrorNode& target = node(id_arg(op, 1));
      if (!target.is_text) refuse("settxt on an element");
      target.text = text_arg(op, 2);
    } else if (name == "ins") {
      MirrorNode& parent = element(id_arg(op, 1));
      MirrorNode& child = node(id_arg(op, 2));
      if (child.id == 0 || child.id == -1) refuse("cannot move the root or the head");
      // Walks up from the parent, so moving a node under itself or under any of its descendants is
      // refused before anything changes.
      for (const MirrorNode* up = &parent; up != nullptr; up = up->parent) {
        if (up == &child) refuse("inserting a node into itself");
      }
      MirrorNode* before = nullptr;
      if (op.size() > 3 && !op[3].is_null()) {
        before = &node(id_arg(op, 3));
        if (before->parent != &parent) refuse("insert before a node of another parent");
        if (before == &child) refuse("insert a node before itself");
      }
      // The child is detached before the anchor is searched for. When the child already sits under
      // this parent, its old slot is gone and the anchor's position is found afterwards.
      detach(child);
      auto at = before ? std::find(parent.children.begin(), parent.children.end(), before)
                       : parent.children.end();
      parent.children.insert(at, &child);
      child.parent = &parent;
    } else if (name == "rm") {
      MirrorNode& gone = node(id_arg(op, 1));
      if (gone.id == 0 || gone.id == -1) refuse("cannot remove the root or the head");
      // Removal unlinks the node from its parent, then frees it and its whole subtree.
      detach(gone);
      forget(gone);
    } else if (name == "listen") {
      // Listening is recorded per event type only, with no node attached, and duplicates collapse
      // in the set.
      listening_.insert(text_arg(op, 1));
    } else if (name == "observe" || name == "unobserve") {
      // Only flips a flag on an element; text nodes are refused.
      element(id_arg(op, 1)).observed = name == "observe";
    } else {
      refuse("unknown op " + name);
    }
  }
}

std::string DomMirror::serialize(const MirrorNode& node) {
  std::string out;
  // std::function lets the lambda call itself for the children.
  std::function<void(const MirrorNode&)> write = [&](const MirrorNode& n) {
    if (n.is_text) {
      escape_into(out, n.text, false);
      return;
    }
    const std::string tag = n.svg ? "svg:" + n.tag : n.tag;
    out += '<';
    out += tag;
    auto attrs = n.attrs;
    // Sorting a copy orders attributes by name, then value, and leaves the stored order unchanged.
    // Trees that are equal therefore serialize alike, whatever order their attributes were set in.
    std::sort(attrs.begin(), attrs.end());
    for (const auto& [name, value] : attrs) {
      out += ' ';
      out += name;
      out += "=\"";
      escape_into(out, value, true);
      out += '"';
    }
    // The value property follows the sorted attributes and is written once it has been set, even
    // when set to an empty string.
    if (n.value) {
      out += " .value=\"";
      escape_into(out, *n.value, true);
      out += '"';
    }
    // Every element gets an explicit closing tag; there are no void or self-closing forms.
    out += '>';
    for (const MirrorNode* child : n.children) write(*child);
    out += "</";
    out += tag;
    out += '>';
  };
  write(node);
  return out;
}

// Concatenates text nodes depth-first; an element contributes only the text of its descendants.
std::string DomMirror::text_content(const MirrorNode& node) {
  if (node.is_text) return node.text;
  std::string out;
  for (const MirrorNode* child : node.children) out += text_content(*child);
  return out;
}

}  // namespace ui::headless

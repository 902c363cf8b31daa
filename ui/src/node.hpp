#pragma once
// The one node record behind every element value and every mounted place in the tree.
//
// A render builds fresh nodes; the reconciler either adopts a new node into the tree or
// folds it into the mounted node at the same place, so mounted nodes stay where they are
// in memory for their whole life (parent pointers and the id table rely on that).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "event.hpp"

namespace ui {

class Element;

enum class Ns : std::uint8_t { html, svg };

namespace detail {

struct Instance;
class ListBase;

// A list is a fragment whose children a keyed-list builder matched already.
enum class Kind : std::uint8_t { text, tag, component, fragment, list };

struct Attr {
  std::string name;
  std::string value;
};

struct Listener {
  EventType type;
  std::function<void(Event&)> fn;
};

// Type-erased props of a child component, with the rules its props type states.
struct PropsBase {
  virtual ~PropsBase() = default;
  // Both sides hold the same props type (the same render function).
  virtual bool equals(const PropsBase& other) const = 0;
  virtual void repoint_callbacks(const PropsBase& newer) const = 0;
  virtual Element render() const = 0;
};

// Identifies a component by its render function.
using RenderId = void (*)();

inline constexpr std::int64_t kNoId = -2;

struct Node {
  explicit Node(Kind k) : kind(k) {}

  // A parent's render builds and drops a node per child; a per-thread free list keeps that
  // off the general allocator.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;

  Kind kind;
  Ns ns = Ns::html;
  bool keyed = false;
  bool in_head = false;         // tag: lives in the document head, not at its place in the body
  bool has_value = false;       // tag: carries the `value` property
  bool observed = false;        // mounted tag: the page runs a ResizeObserver on it
  bool input_reported = false;  // mounted tag: the field reported an input since `value` was sent
  std::string key;
  std::string name;  // tag name, or the text of a text node
  std::string value;
  std::vector<Attr> attrs;
  std::vector<Listener> listeners;
  // Holes are null entries: they keep their siblings' places.
  std::vector<std::unique_ptr<Node>> children;

  RenderId render_id = nullptr;
  std::unique_ptr<PropsBase> props;
  std::shared_ptr<Instance> instance;
  std::shared_ptr<ListBase> list;

  // Mounted state.
  std::int64_t id = kNoId;  // text and tag nodes
  std::int64_t dom_parent = kNoId;
  Node* parent = nullptr;
};

}  // namespace detail
}  // namespace ui

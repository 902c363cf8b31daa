#include "node.hpp"

#include <new>
#include <utility>

namespace ui::detail {
namespace {

// Freed nodes kept for reuse, linked through their first bytes; bounded so that dropping a
// huge tree gives the memory back. Trivially destructible on purpose: nodes freed during
// static destruction must still find it intact.
struct FreeList {
  struct Slot {
    Slot* next;
  };
  static constexpr std::size_t kMaxKept = 4096;
  Slot* head = nullptr;
  std::size_t kept = 0;
};

thread_local FreeList t_free;

}  // namespace

void* Node::operator new(std::size_t size) {
  if (size == sizeof(Node) && t_free.head != nullptr) {
    --t_free.kept;
    return std::exchange(t_free.head, t_free.head->next);
  }
  return ::operator new(size);
}

void Node::operator delete(void* memory, std::size_t size) noexcept {
  if (memory == nullptr) return;
  if (size == sizeof(Node) && t_free.kept < FreeList::kMaxKept) {
    auto* slot = static_cast<FreeList::Slot*>(memory);
    slot->next = t_free.head;
    t_free.head = slot;
    ++t_free.kept;
    return;
  }
  ::operator delete(memory, size);
}

}  // namespace ui::detail

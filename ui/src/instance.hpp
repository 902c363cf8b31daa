#pragma once
// A mounted component: its hooks (state cells and kept values) and its render bookkeeping.

#include <cstdint>
#include <memory>
#include <vector>

namespace ui::detail {

struct Node;
class Reconciler;

struct HookBase {
  virtual ~HookBase() = default;
};

template <class T>
struct Hook final : HookBase {
  explicit Hook(T v) : value(std::move(v)) {}
  T value;
};

struct Instance : std::enable_shared_from_this<Instance> {
  Instance();
  const std::uint64_t serial;  // unique for the program's life, unlike the address
  Node* fiber = nullptr;       // the component's node; null once unmounted
  Reconciler* owner = nullptr;
  std::vector<std::unique_ptr<HookBase>> hooks;
  std::uint64_t epoch = 0;  // counts renders; a cell read remembers the epoch it was made in
  std::uint32_t depth = 0;  // component ancestors: parents render before children
  bool dirty = false;
  std::uint64_t flush = 0;  // the last flush that rendered it, and how often it did
  std::uint32_t renders_in_flush = 0;
};

// The component being rendered on this thread, if any.
struct RenderContext {
  Instance* instance = nullptr;
  std::size_t hook_cursor = 0;
};
RenderContext* current_render();

// Makes `instance` the current render for its lifetime and counts a new epoch.
class RenderScope {
 public:
  explicit RenderScope(Instance& instance);
  ~RenderScope();
  RenderScope(const RenderScope&) = delete;
  RenderScope& operator=(const RenderScope&) = delete;

 private:
  RenderContext context_;
  RenderContext* outer_;
};

// How many component renders have started on this thread: benchmarks count a step's renders.
std::uint64_t renders_started();

// Ends the program with `message` on the error stream: a misuse of the layer by program code.
[[noreturn]] void fatal(const char* message);

}  // namespace ui::detail

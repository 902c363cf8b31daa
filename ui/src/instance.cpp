/*
 * Keeps per-thread render state: which instance is rendering, how many renders have begun, and the
 * next instance serial.
 */
#include "instance.hpp"

#include <cstdio>
#include <cstdlib>

namespace ui::detail {
namespace {
thread_local RenderContext* t_current = nullptr;
thread_local std::uint64_t t_renders = 0;
thread_local std::uint64_t t_next_serial = 1;
}  // namespace

std::uint64_t renders_started() {
  return t_renders;
}

Instance::Instance() : serial(t_next_serial++) {}

RenderContext* current_render() {
  return t_current;
}

// Saves the enclosing context so that nested scopes restore it on destruction. hook_cursor starts
// at 0 on each render.
RenderScope::RenderScope(Instance& instance) : context_{&instance, 0}, outer_(t_current) {
  ++instance.epoch;
  ++t_renders;
  t_current = &context_;
}

RenderScope::~RenderScope() {
  t_current = outer_;
}

void fatal(const char* message) {
  std::fprintf(stderr, "ui: %s\n", message);
  std::abort();
}

}  // namespace ui::detail

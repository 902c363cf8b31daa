#include "menu_events.hpp"

#include <memory>
#include <mutex>

namespace ui {

namespace {

std::mutex handler_mutex;
// Never replaced once set, so a dispatch can call it without holding the lock.
std::unique_ptr<const MenuEventHandler> installed_handler;

}  // namespace

bool install_menu_event_handler(MenuEventHandler handler) {
  std::lock_guard lock(handler_mutex);
  if (installed_handler || !handler) return false;
  installed_handler = std::make_unique<const MenuEventHandler>(std::move(handler));
  return true;
}

void dispatch_menu_event(MenuEvent event) {
  const MenuEventHandler* handler = nullptr;
  {
    std::lock_guard lock(handler_mutex);
    handler = installed_handler.get();
  }
  if (handler) (*handler)(std::move(event));
}

}  // namespace ui

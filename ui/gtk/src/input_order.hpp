#pragma once
// Keeps the user's order of keys and presses. WebKit hands the page one key event at a time,
// each once the page has handled the one before, but sends a pointer press on at once: after
// fast typing the press would reach the page ahead of keys WebKit still holds, move the focus
// and lose them. So a press waits until the page has seen every key given to the view before
// it, and whatever input comes meanwhile queues behind the press.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <deque>

namespace ui {

// The script message the page posts with its count of key events seen (keydown and keyup).
inline constexpr const char* keys_seen_message = "uiKeysSeen";

class InputOrder {
 public:
  // Watches the view's input; made after handlers that edit events in place, and gone before
  // the view is.
  explicit InputOrder(WebKitWebView* view);
  ~InputOrder();
  InputOrder(const InputOrder&) = delete;
  InputOrder& operator=(const InputOrder&) = delete;

  // A page has connected: it has seen no key yet, and is owed none.
  void start_page();
  // No page is listening (it is loading): nothing is held for it.
  void stop_page();

  // Key events given to the view that the page has not reported yet.
  std::uint64_t keys_owed() const {
    return keys_seen_ >= keys_given_ ? 0 : keys_given_ - keys_seen_;
  }
  std::size_t held() const { return held_.size(); }

 private:
  static gboolean on_input(GtkWidget*, GdkEvent* event, gpointer self);
  static void on_keys_seen(WebKitUserContentManager*, WebKitJavascriptResult* result,
                           gpointer self);
  static gboolean on_give_up(gpointer self);

  bool take(GdkEvent* event);
  void release();
  void restart_give_up();
  void drop_held();

  WebKitWebView* view_;
  WebKitUserContentManager* content_;
  gulong keys_seen_handler_ = 0;
  bool page_ = false;
  std::uint64_t keys_given_ = 0;
  std::uint64_t keys_seen_ = 0;
  std::deque<GdkEvent*> held_;
  bool replaying_ = false;
  guint give_up_ = 0;
};

}  // namespace ui

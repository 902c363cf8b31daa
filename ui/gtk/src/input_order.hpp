#pragma once
// Keeps the user's order of keys and presses. WebKit hands the page one key event at a time and
// one pointer event at a time, but keys and pointer events each in a queue of their own: a press
// after fast typing would reach the page ahead of keys WebKit still holds and move the focus away
// from them, and a key right after a press that moves the focus would reach the page ahead of
// it. So a press waits until the page has seen every key given to the view before it, a key
// until the page has seen every press, and whatever input comes meanwhile queues behind them.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <deque>
#include <optional>

namespace ui {

// The script message the page posts with its counts of keys (keydown and keyup) and presses
// (mousedown) seen.
inline constexpr const char* input_seen_message = "uiInputSeen";

class InputOrder {
 public:
  // Watches the view's input; made after handlers that edit events in place, and gone before
  // the view is.
  explicit InputOrder(WebKitWebView* view);
  ~InputOrder();
  InputOrder(const InputOrder&) = delete;
  InputOrder& operator=(const InputOrder&) = delete;

  // A page has connected: it has seen nothing yet, and is owed nothing.
  void start_page();
  // No page is listening (it is loading, or its process ended): nothing is held for it.
  void stop_page();

  // Keys and presses given to the view that the page has not reported yet.
  std::uint64_t keys_owed() const { return keys_.owed(); }
  std::uint64_t presses_owed() const { return presses_.owed(); }
  std::size_t held() const { return held_.size(); }

 private:
  struct Count {
    std::uint64_t given = 0;
    std::uint64_t seen = 0;
    std::uint64_t owed() const { return seen >= given ? 0 : given - seen; }
    void see(std::uint64_t count) { seen = count > seen ? count : seen; }
  };
  // A key given to the view and not yet seen, to know it again when WebKit hands it back.
  struct GivenKey {
    std::uint64_t number;
    GdkEventType type;
    guint32 time;
    guint16 keycode;
  };

  static gboolean on_input(GtkWidget*, GdkEvent* event, gpointer self);
  static void on_input_seen(WebKitUserContentManager*, WebKitJavascriptResult* result,
                            gpointer self);
  static void on_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static gboolean on_quiet(gpointer self);
  static gboolean on_release_soon(gpointer self);
  static void on_probe_done(GObject* view, GAsyncResult* result, gpointer probe);

  bool take(GdkEvent* event);
  bool blocked(const GdkEvent* event) const;
  void note_given(const GdkEvent* event);
  void note_handed_back(const GdkEvent* event);
  void see(JSCValue* counts);
  void release();
  void wait_for_page();
  void stop_waiting();
  // Everything given so far is taken as seen (or as dropped by a page that cannot say).
  void take_all_as_seen();
  void probe();
  void probed(JSCValue* counts);
  void drop_held();

  WebKitWebView* view_;
  WebKitUserContentManager* content_;
  gulong input_seen_handler_ = 0;
  bool page_ = false;
  std::uint64_t page_serial_ = 0;  // tells a probe of an earlier page from the current one
  Count keys_;
  Count presses_;
  std::deque<GivenKey> unseen_keys_;
  std::deque<GdkEvent*> held_;
  bool replaying_ = false;
  guint quiet_ = 0;
  guint release_soon_ = 0;
  GCancellable* probes_;
  bool probing_ = false;
  std::optional<std::uint64_t> last_probe_events_;  // the page's event count at the last answer
  int silent_rounds_ = 0;
};

}  // namespace ui

/*
 * Drives a drag benchmark in WebKitGTK on an Xvfb display. start_webkit_bench starts the display
 * and GTK and reads the page's stamping script, then run_webkit_drag measures each drag pattern in
 * both runtime and floor modes. Each measurement mounts a fresh runtime behind a DesktopHost,
 * marks the card to drag, installs the stamps, and replays an X pointer drag from a second thread
 * while the main thread spins the GTK loop. TimedSession times the C++ side of each mousemove, and
 * figures_of reduces the page's stamps.
 */
#include "webkit_drag_harness.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop_host.hpp"
#include "gtk_test_support.hpp"
#include "runtime.hpp"
#include "stats.hpp"
#include "xvfb_display.hpp"

namespace bench {
namespace {

using nlohmann::json;
using ui::testing::evaluate;
using ui::testing::spin_until;
using Clock = std::chrono::steady_clock;

// Times what the runtime spends on each message, from its arrival to its reply.
class TimedSession final : public ui::Session {
 public:
  // Forwards every call to inner, which must outlive this session.
  explicit TimedSession(ui::Session& inner) : inner_(inner) {}
  void set_batch_sink(std::function<void(std::string)> sink) override {
    inner_.set_batch_sink(std::move(sink));
  }
  void set_waker(std::function<void()> wake) override { inner_.set_waker(std::move(wake)); }
  void handle_message(std::string message, std::function<void(std::string)> reply) override {
    // A message counts as a move when it contains the quoted name "mousemove".
    const bool move = message.find("\"mousemove\"") != std::string::npos;
    const auto start = Clock::now();
    // Timing ends when the reply is sent, not when handle_message returns. The wrapper captures
    // this, so the session must outlive every pending reply.
    inner_.handle_message(std::move(message), [this, move, start, reply](std::string text) {
      if (move) {
        step_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      reply(std::move(text));
    });
  }
  void run_pending() override { inner_.run_pending(); }
  void run_guarded(const std::function<void()>& code) override { inner_.run_guarded(code); }
  std::vector<double> step_ms;

 private:
  ui::Session& inner_;
};

// Writes what the view shows to a PNG file, to look at after a run.
void snapshot(WebKitWebView* view, const std::string& path) {
  // Shot lives on this stack frame; the spin below waits for done, so the callback's pointer to it
  // stays valid.
  struct Shot {
    std::string path;
    bool done = false;
  } shot{path};
  webkit_web_view_get_snapshot(
      view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* s = static_cast<Shot*>(data);
        // A failed snapshot writes no file but still sets done; otherwise the spin would never
        // end.
        if (cairo_surface_t* surface =
                webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr)) {
          cairo_surface_write_to_png(surface, s->path.c_str());
          cairo_surface_destroy(surface);
        }
        s->done = true;
      },
      &shot);
  spin_until([&] { return shot.done; });
}

int cards_shown(WebKitWebView* view) {
  return evaluate(view, "document.querySelectorAll('.node').length").get<int>();
}

// One frame at 60 Hz, about 16,667 microseconds.
constexpr double kFrameMicroseconds = 1e6 / 60;

// Holds the title at (x, y) and moves by one pixel per step, from a connection of its own.
void drag(int x, int y, const Pattern& pattern) {
  Display* display = XOpenDisplay(nullptr);
  XTestFakeMotionEvent(display, -1, x, y, 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XFlush(display);
  // Waits 200 ms after the press before the first move.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto start = Clock::now();
  for (int i = 1; i <= pattern.moves; ++i) {
    auto due = start + i * pattern.gap;
    // Adds the fractional part of i times the golden-ratio constant, as a share of one frame, so
    // successive moves land at scattered points within the frame: move 1 lands about 10,300
    // microseconds after its slot.
    if (pattern.spread_over_frame) {
      due += std::chrono::microseconds(
          static_cast<long>(std::fmod(i * 0.6180339887, 1.0) * kFrameMicroseconds));
    }
    std::this_thread::sleep_until(due);
    // The offsets cycle, up to 199 px across and 49 px down, so the pointer stays near the title.
    XTestFakeMotionEvent(display, -1, x + (i % 200), y + (i % 100) / 2, 0);
    XFlush(display);
  }
  // Holds the button 300 ms after the last move before releasing it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XTestFakeButtonEvent(display, 1, False, 0);
  XFlush(display);
  XCloseDisplay(display);
}

}  // namespace

// The isolated pattern sends 200 moves 50 ms apart, spread within the frame; the burst sends 500
// moves every 4 ms, unspread.
const std::vector<Pattern>& drag_patterns() {
  static const std::vector<Pattern> patterns = {
      {"isolated (50 ms apart)", std::chrono::milliseconds(50), 200, true},
      {"burst (every 4 ms, 2 s)", std::chrono::milliseconds(4), 500, false}};
  return patterns;
}

Figures measure_webkit_drag(const std::function<ui::Element()>& make_root, const DragSetup& setup,
                            bool floor, const Pattern& pattern, double* cxx_move_ms) {
  // Tagged after the load, so that the floor and the runtime drag the same card.
  const std::string card = "[data-bench-card]";
  // Each drag gets a fresh program and view: a page loaded again and again in one view grows
  // slower, which would tax whichever mode runs later.
  ui::Runtime runtime;
  runtime.mount(make_root());
  // Runs the setup's prepare code through the runtime's guard before any page is shown.
  runtime.run_guarded(setup.prepare);
  TimedSession timed(runtime);
  ui::DesktopHost host(ui::WindowConfig{"Drag bench", 1400, 1000, false}, ui::MenuBar{}, timed,
                       setup.site, [] {});
  WebKitWebView* view = host.web_view();
  // Waits until the find_card expression finds an element in the page.
  spin_until([&] { return evaluate(view, "!!(" + setup.find_card + ")") == true; });
  evaluate(view, "(" + setup.find_card + ").setAttribute('data-bench-card', ''); 0");
  if (const char* css = std::getenv("BENCH_CSS")) {
    evaluate(view,
             std::string("(() => { const s = document.createElement('style'); s.textContent = ") +
                 json(css).dump() + "; document.head.appendChild(s); })(); 0");
  }
  if (const char* js = std::getenv("BENCH_JS")) {
    std::fprintf(stderr, "probe: %s\n", evaluate(view, std::string(js)).dump().c_str());
  }
  // Calls the stamping script with the floor flag and the card selector.
  evaluate(view, setup.stamps + "(" + (floor ? "true" : "false") + ", '" + card + "'); 0");
  ui::testing::focus_window(host.window());
  // Picks a point 20 px inside the title's left edge, halfway down, in the view's coordinates.
  const json box = evaluate(view, "(() => { const r = document.querySelector('" + card +
                                      " .node-title').getBoundingClientRect();"
                                      " return [r.left + 20, r.top + r.height / 2]; })()");
  int in_x = 0, in_y = 0, origin_x = 0, origin_y = 0;
  gtk_widget_translate_coordinates(GTK_WIDGET(view), GTK_WIDGET(host.window()), 0, 0, &in_x, &in_y);
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(host.window())), &origin_x, &origin_y);
  // Adds the view's offset in the window and the window's origin, giving root-window coordinates
  // for XTest.
  const int x = origin_x + in_x + static_cast<int>(box[0].get<double>());
  const int y = origin_y + in_y + static_cast<int>(box[1].get<double>());
  // Cleared so that messages sent while the page loaded are left out of the median.
  timed.step_ms.clear();
  bool done = false;
  // The drag runs on its own thread because the main thread must keep spinning the GTK loop for
  // the view to receive the events.
  std::thread driver([&] {
    drag(x, y, pattern);
    done = true;
  });
  // Stops waiting after 60 seconds; the join still waits for the drag to end.
  spin_until([&] { return done; }, std::chrono::seconds(60));
  driver.join();
  // Gives the page 300 ms more to stamp the frames that follow the last move.
  ui::testing::spin_for(std::chrono::milliseconds(300));
  if (const char* js = std::getenv("BENCH_AFTER")) {
    std::printf("after: %s\n", evaluate(view, std::string(js)).dump().c_str());
  }
  if (const char* dir = std::getenv("BENCH_SHOTS")) {
    snapshot(view, std::string(dir) + "/" + std::to_string(cards_shown(view)) + "-" +
                       (floor ? "floor" : "runtime") + ".png");
  }
  if (cxx_move_ms != nullptr) *cxx_move_ms = median(timed.step_ms);
  return figures_of(evaluate(view, "window.__bench.moves"));
}

bool skipped(const Pattern& pattern) {
  // With BENCH_ISOLATED set, only the patterns spread over the frame run, so the burst is skipped.
  return std::getenv("BENCH_ISOLATED") != nullptr && !pattern.spread_over_frame;
}

void run_webkit_drag(const std::function<ui::Element()>& make_root, const DragSetup& setup) {
  // The runtime mode runs first, then the floor, each with every pattern; the C++ time is printed
  // only for the runtime.
  for (const bool floor : {false, true}) {
    for (const Pattern& pattern : drag_patterns()) {
      if (skipped(pattern)) continue;
      double cxx_ms = 0;
      const Figures f = measure_webkit_drag(make_root, setup, floor, pattern, &cxx_ms);
      std::printf("%s  %-8s %-24s %s", setup.label.c_str(), floor ? "floor" : "runtime",
                  pattern.name, describe(f).c_str());
      if (!floor) std::printf("; C++ per move, median %.2f ms", cxx_ms);
      std::printf("\n");
      std::fflush(stdout);
    }
  }
}

// The memory GSettings backend keeps GTK's settings in the process instead of a shared store.
bool start_webkit_bench(std::string& stamps) {
  ::setenv("GSETTINGS_BACKEND", "memory", 1);
  // Lives as long as the program: every run shares the one server.
  static auto* display = new ui::testing::XvfbDisplay();
  // A display that failed to start is reported on stderr, and the benchmark does not run.
  if (!display->ok()) {
    std::fprintf(stderr, "%s\n", display->error().c_str());
    return false;
  }
  if (!gtk_init_check(nullptr, nullptr)) return false;
  // A missing or empty stamps file yields an empty string, so the function returns false.
  std::ifstream in(STAMPS_JS);
  std::stringstream text;
  text << in.rdbuf();
  stamps = text.str();
  return !stamps.empty();
}

}  // namespace bench

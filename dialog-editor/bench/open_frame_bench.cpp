// Open in WebKitGTK: from the Open (the canvas handed a resource of N cards) to the first frame
// the engine renders after the batch, beside the same engine loading a static page of the same
// HTML (the page's head links and body as they stand after the Open, without the runtime) to
// its first frame. Each in a fresh program view under Xvfb.
// Usage: open_frame_bench [CARDS...]   (default 2000)

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_canvas.hpp"
#include "desktop_host.hpp"
#include "gtk_test_support.hpp"
#include "quiet_stdout.hpp"
#include "runtime.hpp"
#include "site_files.hpp"
#include "webkit_drag_harness.hpp"

namespace {

using ui::testing::evaluate;
using ui::testing::spin_until;

double epoch_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

// The page stamps the first frame after its next DOM change (or, for the static page, after
// its body is parsed): a setTimeout(0) posted from the next animation frame.
constexpr const char* kStampNextFrame =
    "new MutationObserver((_, o) => { o.disconnect(); requestAnimationFrame(() => "
    "setTimeout(() => { window.__frame = Date.now(); }, 0)); })"
    ".observe(document.getElementById('ui-root'), {childList: true, subtree: true}); 0";

// The canvas with no resource yet, shown in a fresh desktop host and drawn.
struct Program {
  explicit Program(const ui::SiteDirs& site) : root(std::make_unique<bench::BenchRoot>()) {
    runtime.mount(ui::component(&bench::Root, bench::RootProps{root.get()}));
    host = std::make_unique<ui::DesktopHost>(ui::WindowConfig{"Open bench", 1600, 1200, false},
                                             ui::MenuBar{}, runtime, site, [] {});
    spin_until([&] { return evaluate(view(), "!!document.querySelector('.node')") == true; });
    ui::testing::spin_for(std::chrono::milliseconds(500));
  }
  WebKitWebView* view() const { return host->web_view(); }

  std::unique_ptr<bench::BenchRoot> root;
  ui::Runtime runtime;
  std::unique_ptr<ui::DesktopHost> host;
};

// The page as it stands, without the runtime's script, stamping its first frame.
constexpr const char* kStaticPage =
    "'<!DOCTYPE html><html><head>' + document.head.innerHTML.replace("
    "/<script[^>]*>[^<]*<\\/script>/g, '') + '</head><body><div id=\"ui-root\">' "
    "+ document.getElementById('ui-root').innerHTML + '</div>' + "
    "'<script>requestAnimationFrame(() => setTimeout(() => "
    "{ window.__frame = Date.now(); }, 0));</script></body></html>'";

double wait_for_frame(WebKitWebView* view) {
  spin_until([&] { return evaluate(view, "window.__frame !== undefined") == true; },
             std::chrono::seconds(120));
  return evaluate(view, "window.__frame").get<double>();
}

}  // namespace

int main(int argc, char** argv) {
  std::string stamps;
  if (!bench::start_webkit_bench(stamps)) return 1;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {2000};
  const ui::SiteDirs site{ui::page_dir_beside_program(), EDITOR_ASSETS_DIR};
  bench::QuietStdout quiet;
  for (int cards : counts) {
    std::string html;
    double open_ms = 0;
    int shown = 0;
    {
      Program program(site);
      WebKitWebView* view = program.view();
      evaluate(view, kStampNextFrame);
      const auto resource = bench::linked_resource(cards);
      const double start = epoch_ms();
      program.runtime.run_guarded([&] {
        program.root->resource.set(resource);
        program.root->version.set(1);
      });
      open_ms = wait_for_frame(view) - start;
      shown = evaluate(view, "document.querySelectorAll('.node').length").get<int>();
      html = evaluate(view, kStaticPage).get<std::string>();
    }
    double static_ms = 0;
    {
      Program program(site);
      const double start = epoch_ms();
      webkit_web_view_load_html(program.view(), html.c_str(), ui::app_start_uri);
      static_ms = wait_for_frame(program.view()) - start;
    }
    std::printf(
        "open to first frame %5d cards  %7.1f ms  static page of the same HTML %7.1f ms"
        "  ratio %5.2fx (floor 2x)  (%d cards shown, %.2f MB of HTML)\n",
        cards, open_ms, static_ms, open_ms / static_ms, shown, html.size() / 1e6);
    std::fflush(stdout);
  }
  return 0;
}

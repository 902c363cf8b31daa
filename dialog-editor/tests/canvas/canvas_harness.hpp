#pragma once
// Mounts the canvas under a small root that holds its props in cells, so a test can hand it a
// new resource version, and records every graph the canvas reports.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/canvas/component/canvas.hpp"
#include "dialog_resource.hpp"
#include "headless/headless_host.hpp"
#include "signal.hpp"
#include "ui.hpp"

namespace editor::testing_support {

class CanvasHarness;

struct CanvasRootProps {
  CanvasHarness* harness = nullptr;
  bool operator==(const CanvasRootProps&) const = default;
};

ui::Element CanvasRoot(const CanvasRootProps& props);

class CanvasHarness {
 public:
  CanvasHarness() : host(ui::component(&CanvasRoot, CanvasRootProps{this})) {}
  explicit CanvasHarness(common::DialogResource resource) : CanvasHarness() { open(resource); }
  CanvasHarness(const CanvasHarness&) = delete;
  CanvasHarness& operator=(const CanvasHarness&) = delete;

  // As New or Open: the resource under a new version.
  void open(common::DialogResource resource) {
    host.runtime().run_guarded([&] {
      resource_cell.set(std::move(resource));
      version_cell.set(version_cell.peek() + 1);
    });
    host.run_until_idle();
  }
  // A different resource under the same version: the canvas keeps its props.
  void replace_resource_only(common::DialogResource resource) {
    host.runtime().run_guarded([&] { resource_cell.set(std::move(resource)); });
    host.run_until_idle();
  }

  const CardList& last_report() const {
    if (reports.empty()) throw std::runtime_error("nothing reported yet");
    return reports.back();
  }
  // The reported card with `title`.
  const GraphNode& reported(const std::string& title) const {
    for (const GraphNode& node : last_report()) {
      if (node.title == title) return node;
    }
    throw std::runtime_error("no reported card titled " + title);
  }

  // The card element whose title bar reads `title`.
  ui::headless::El card(const std::string& title) const {
    for (ui::headless::El el : host.find_all(".node")) {
      for (ui::headless::El t : host.find_all(el, "div")) {
        const auto cls = host.attr(t, "class");
        if (cls && cls->rfind("node-title", 0) == 0 && host.text_of(t) == title) return el;
      }
    }
    throw std::runtime_error("no card titled " + title);
  }
  ui::headless::El in_card(const std::string& title, const std::string& selector) const {
    const auto found = host.find_all(card(title), selector);
    if (found.empty()) throw std::runtime_error("no " + selector + " in " + title);
    return found.front();
  }
  ui::headless::El title_bar(const std::string& title) const {
    for (ui::headless::El t : host.find_all(card(title), "div")) {
      const auto cls = host.attr(t, "class");
      if (cls && cls->rfind("node-title", 0) == 0) return t;
    }
    throw std::runtime_error("no title bar");
  }
  std::vector<std::string> card_titles() const {
    std::vector<std::string> titles;
    for (ui::headless::El el : host.find_all(".node")) {
      for (ui::headless::El t : host.find_all(el, "div")) {
        const auto cls = host.attr(t, "class");
        if (cls && cls->rfind("node-title", 0) == 0) titles.push_back(host.text_of(t));
      }
    }
    return titles;
  }
  // The button reading `text` in the open menus.
  ui::headless::El menu_item(const std::string& text) const {
    for (ui::headless::El el : host.find_all(".context-menu button")) {
      if (host.text_of(el) == text) return el;
    }
    throw std::runtime_error("no menu item " + text);
  }
  // A right-click as the pointer makes it: press, release, then the context menu event.
  void right_click(const ui::headless::Target& target, double x, double y) {
    host.mouse_down(target, x, y, 2);
    host.mouse_up(target, x, y, 2);
    host.context_menu(target, x, y);
  }
  std::string layer_style() const { return *host.attr(".canvas-nodes-container", "style"); }

  ui::Signal<std::optional<common::DialogResource>> resource_cell;
  ui::Signal<std::uint64_t> version_cell;
  std::vector<CardList> reports;
  ui::headless::HeadlessHost host;  // last: it mounts the root, which fills the cells above
};

inline ui::Element CanvasRoot(const CanvasRootProps& props) {
  CanvasHarness* harness = props.harness;
  harness->resource_cell = ui::use_signal(std::optional<common::DialogResource>{});
  harness->version_cell = ui::use_signal(std::uint64_t{0});
  CanvasProps canvas{harness->resource_cell.get(),
                     [harness](CardList nodes) { harness->reports.push_back(std::move(nodes)); },
                     harness->version_cell.get()};
  return ui::component(&Canvas, std::move(canvas));
}

// Standard output written while `run` runs, split into lines.
template <class F>
std::vector<std::string> output_lines(F&& run) {
  ::testing::internal::CaptureStdout();
  run();
  const std::string out = ::testing::internal::GetCapturedStdout();
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    lines.push_back(out.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace editor::testing_support

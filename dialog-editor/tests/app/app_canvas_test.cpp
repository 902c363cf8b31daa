// What a save leaves alone: the canvas keeps its graph, its view and its selection, and what
// is saved is the graph as the canvas last reported it.

#include <gtest/gtest.h>

#include "app_harness.hpp"
#include "temp_folder.hpp"
#include "toml_reader.hpp"

namespace editor {
namespace {

using common::testing_support::TempFolder;
using testing_support::AppHarness;
using testing_support::CapturedLines;

constexpr const char* kTwoLines =
    "id = 7\nentry_node_id = 1\n\n[[nodes]]\nid = 1\nsay = [\"Hello.\"]\nnext = 2\n\n"
    "[nodes.meta]\nx = 160.0\ny = 160.0\n\n[[nodes]]\nid = 2\nsay = [\"Bye.\"]\nnext = -1\n\n"
    "[nodes.meta]\nx = 500.0\ny = 160.0\n";

ui::headless::El title_bar(ui::headless::HeadlessHost& host, const std::string& title) {
  for (ui::headless::El el : host.find_all(".node div")) {
    const auto cls = host.attr(el, "class");
    if (cls && cls->starts_with("node-title") && host.text_of(el) == title) return el;
  }
  ADD_FAILURE() << "no title bar " << title;
  return {};
}

TEST(AppCanvas, ASaveKeepsPositionsZoomAndSelectionAndSavesTheMovedCard) {
  TempFolder folder;
  const auto path = folder.write("two.toml", kTwoLines);
  AppHarness app;
  app.open(path);
  auto& host = app.host();
  host.click(host.find_all(".zoom-button")[0]);
  host.mouse_down(title_bar(host, "Say #1"), 200, 200);
  host.mouse_move("#canvas-container", 255, 200);
  host.mouse_up("#canvas-container", 255, 200);
  const ui::headless::El card = host.parent(title_bar(host, "Say #1"));
  ASSERT_TRUE(host.has_class(card, "node-selected"));
  const std::string before = host.html();
  ASSERT_NE(before.find("110%"), std::string::npos);  // the zoom that must stay

  for (const CapturedLines& lines : {app.save(), app.save_as(folder.path() / "copy.toml")}) {
    EXPECT_TRUE(lines.err.empty()) << lines.err[0];
    for (const std::string& line : lines.out) EXPECT_FALSE(line.starts_with("App: ")) << line;
  }
  EXPECT_EQ(host.html(), before);
  EXPECT_TRUE(host.has_class(card, "node-selected"));

  for (const char* name : {"two.toml", "copy.toml"}) {
    const auto saved = common::dialog_resource_from_toml(folder.read(name));
    ASSERT_TRUE(saved) << folder.read(name);
    ASSERT_EQ(saved->nodes.size(), 2u);
    // The raised card is drawn last and saved last; 55 pixels at zoom 1.1 are 50 units.
    EXPECT_EQ(saved->nodes[1].id, 1);
    ASSERT_TRUE(saved->nodes[1].meta);
    EXPECT_NEAR(saved->nodes[1].meta->x, 210, 1e-9);
    EXPECT_EQ(saved->nodes[1].meta->y, 160);
  }
}

}  // namespace
}  // namespace editor

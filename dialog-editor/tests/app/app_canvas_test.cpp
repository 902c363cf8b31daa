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

// The two-card file opened in App.
class AppCanvas : public ::testing::Test {
 protected:
  AppCanvas() { app.open(folder.write("two.toml", kTwoLines)); }

  // A card dragged by its title bar from (200, 200) by (dx, dy).
  void drag(const std::string& title, double dx, double dy) {
    host.mouse_down(title_bar(host, title), 200, 200);
    host.mouse_move("#canvas-container", 200 + dx, 200 + dy);
    host.mouse_up("#canvas-container", 200 + dx, 200 + dy);
  }

  TempFolder folder;
  AppHarness app;
  ui::headless::HeadlessHost& host = app.host();
};

TEST_F(AppCanvas, ASaveKeepsPositionsZoomAndSelectionAndSavesTheMovedCard) {
  host.click(host.find_all(".zoom-button")[0]);
  drag("Say #1", 55, 0);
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

TEST_F(AppCanvas, ASaveWritesTheGraphAsLastReportedAndLaterEditsLeaveTheFileAlone) {
  const auto field = host.find_all(host.parent(title_bar(host, "Say #2")), ".node-input-single");
  ASSERT_EQ(field.size(), 1u);
  host.input(field[0], "See you.");
  app.save();
  const std::string saved = folder.read("two.toml");
  host.input(field[0], "See you later.");
  drag("Say #1", 100, 100);
  EXPECT_EQ(folder.read("two.toml"), saved);

  const auto resource = common::dialog_resource_from_toml(saved);
  ASSERT_TRUE(resource) << saved;
  ASSERT_EQ(resource->nodes.size(), 2u);
  EXPECT_EQ(std::get<common::Say>(resource->nodes[1].data).say,
            std::vector<std::string>{"See you."});
  EXPECT_EQ(resource->nodes[0].meta->x, 160);

  app.save();
  const auto again = common::dialog_resource_from_toml(folder.read("two.toml"));
  ASSERT_TRUE(again);
  EXPECT_EQ(std::get<common::Say>(again->nodes[0].data).say,
            std::vector<std::string>{"See you later."});
}

}  // namespace
}  // namespace editor

// `App` with its command task: start, New and Open, and what reaches the canvas.

#include <gtest/gtest.h>

#include "app_harness.hpp"
#include "component.hpp"
#include "headless/headless_host.hpp"
#include "main/app.hpp"
#include "main/command_channel.hpp"
#include "main/handle_menu_event.hpp"
#include "temp_folder.hpp"

namespace editor {
namespace {

using common::testing_support::TempFolder;
using testing_support::AppHarness;
using testing_support::capture_lines;
using testing_support::CapturedLines;
using testing_support::kOneSayResource;
using Lines = std::vector<std::string>;

// The head must hold the icon first and then the four stylesheets in this order. A freshly started
// app shows no banner.
TEST(App, LinksTheIconThenTheFourStylesheetsIntoTheHead) {
  AppHarness app;
  EXPECT_EQ(app.host().head_links(), (std::vector<ui::headless::HeadLink>{
                                         {"icon", "icons/icon.ico"},
                                         {"stylesheet", "styling/main.css"},
                                         {"stylesheet", "tailwind.css"},
                                         {"stylesheet", "styling/node.css"},
                                         {"stylesheet", "styling/canvas.css"},
                                     }));
  EXPECT_EQ(app.banner(), std::nullopt);
}

// New logs its send and its creation, and the canvas reports a two-node graph for the blank
// resource.
TEST(App, NewGivesTheCanvasABlankResource) {
  AppHarness app;
  const CapturedLines lines = app.new_file();
  EXPECT_EQ(lines.out, (Lines{"New file command sent", "Created new blank DialogResource",
                              "App: on_graph_changed called with 2 nodes"}));
  EXPECT_EQ(lines.err, Lines{});
}

// A one-Say file is reported as three graph nodes, so the graph carries nodes beyond the
// resource's own. The first real one is Say node 1.
TEST(App, OpenReplacesTheDocumentAndTheCanvasReportsItsGraph) {
  TempFolder folder;
  const auto path = folder.write("ferry.toml", kOneSayResource);
  AppHarness app;
  const CapturedLines lines = app.open(path);
  EXPECT_EQ(lines.out, (Lines{"Selected file: " + path.string(), "Open command sent",
                              "Opened DialogResource", "App: on_graph_changed called with 3 nodes",
                              "App: First real node original_id=1, title=Say #1"}));
  EXPECT_EQ(lines.err, Lines{});
}

// A file that does not parse logs only the selected path and sends no Open command, so the earlier
// document and its path stay.
TEST(App, ARefusedOpenLeavesTheDocumentAsItWas) {
  TempFolder folder;
  const auto good = folder.write("ferry.toml", kOneSayResource);
  const auto bad = folder.write("bad.toml", "id = \n");
  AppHarness app;
  app.open(good);
  const CapturedLines refused = app.open(bad);
  EXPECT_EQ(refused.out, Lines{"Selected file: " + bad.string()});
  // Still the opened document: Save goes to its file.
  const CapturedLines saved = app.save();
  // Index 4 follows the send, start, node-count and first-real-node lines.
  EXPECT_EQ(saved.out[4], "Save: Using existing path: " + good.string());
}

// Commands sent before App mounts wait in the channel. The loop then runs both News in order, and
// the canvas reports the graph once, after both.
TEST(App, CommandsChosenBeforeTheFirstRenderWaitAndRunInOrder) {
  const MenuIds ids = editor_menu().ids;
  open_command_channel();
  const CapturedLines lines = capture_lines([&] {
    handle_menu_event(ids, ui::MenuEvent{ids.new_file});
    handle_menu_event(ids, ui::MenuEvent{ids.new_file});
    ui::headless::HeadlessHost host(ui::component(&App));
    host.run_until_idle();
  });
  EXPECT_EQ(
      lines.out,
      (Lines{"New file command sent", "New file command sent", "Created new blank DialogResource",
             "Created new blank DialogResource", "App: on_graph_changed called with 2 nodes"}));
}

// Each opened channel has one receiver. The second App logs the failure and its loop ends, while
// the first App's loop keeps serving commands.
TEST(App, ASecondAppFindsNoReceiverAndItsTaskEnds) {
  AppHarness app;
  const CapturedLines lines = capture_lines([&] {
    ui::headless::HeadlessHost second(ui::component(&App));
    second.run_until_idle();
  });
  EXPECT_EQ(lines.err, Lines{"Failed to get command receiver"});
  // The first one still handles commands.
  EXPECT_EQ(app.new_file().out[1], "Created new blank DialogResource");
}

}  // namespace
}  // namespace editor

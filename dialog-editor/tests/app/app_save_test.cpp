// Save and Save As through the menu: their lines, the banner, the written files and the ids.

#include <gtest/gtest.h>

#include "app_harness.hpp"
#include "temp_folder.hpp"
#include "toml_reader.hpp"

namespace editor {
namespace {

using common::testing_support::TempFolder;
using testing_support::AppHarness;
using testing_support::CapturedLines;
using Lines = std::vector<std::string>;

// A one-Say resource text carrying the given id; ferry(-1) and ferry(0) both save as resources
// that still need an id.
std::string ferry(std::int64_t id) {
  return "id = " + std::to_string(id) +
         "\nentry_node_id = 1\n\n[[nodes]]\nid = 1\nsay = [\"Hello.\"]\nnext = -1\n";
}

// Records a failure and returns 0 when the file does not parse, a value none of the expected ids
// match.
std::int64_t saved_id(const TempFolder& folder, const std::string& name) {
  auto resource = common::dialog_resource_from_toml(folder.read(name));
  EXPECT_TRUE(resource) << folder.read(name);
  return resource ? resource->id : 0;
}

// The blank graph converts to a resource with no nodes, and this is the validator's line for it,
// as validate_resource formats it.
const char* const kNoNodes = "Error: node 0 [nodes] dialog has no nodes";

// Before New or Open the canvas has reported no graph, so both commands stop at the empty check.
// Save never asks for a path, and nothing is written or shown in the banner.
TEST(AppSave, RightAfterStartBothRefuseTheEmptyGraph) {
  TempFolder folder;
  const auto path = folder.path() / "first.toml";
  AppHarness app;
  const CapturedLines save = app.save();
  EXPECT_EQ(save.out, (Lines{"Save command sent", "Save: Starting save process...",
                             "Save: Graph has 0 nodes"}));
  EXPECT_EQ(save.err, Lines{"Cannot save: graph is empty"});
  const CapturedLines save_as = app.save_as(path);
  EXPECT_EQ(save_as.out,
            (Lines{"SaveAs: Selected path: " + path.string(), "Save As command sent",
                   "SaveAs: Starting with path: " + path.string(), "SaveAs: Graph has 0 nodes"}));
  EXPECT_EQ(save_as.err, Lines{"Cannot save: graph is empty"});
  EXPECT_EQ(app.dialogs().asked().size(), 1u);  // only Save As asked; Save did not
  EXPECT_EQ(folder.names(), Lines{});
  EXPECT_EQ(app.banner(), std::nullopt);
}

// The path chosen in Save's dialog is kept although validation then refuses. The second Save
// therefore uses it without asking. The refusal's two stderr lines appear in the banner joined by
// a newline.
TEST(AppSave, SaveWithoutAPathAsksForOneKeepsItAndShowsTheRefusal) {
  TempFolder folder;
  const auto path = folder.path() / "blank.toml";
  AppHarness app;
  app.new_file();
  app.dialogs().answer(path);
  const CapturedLines first = app.save();
  EXPECT_EQ(first.out,
            (Lines{"Save command sent", "Save: Starting save process...", "Save: Graph has 2 nodes",
                   "Save: No path set, showing Save As dialog...",
                   "Save: User selected path: " + path.string(),
                   "Save: Building dialog resource from graph..."}));
  const std::string refusal = std::string("Dialog validation failed. Save aborted.\n") + kNoNodes;
  EXPECT_EQ(first.err, (Lines{"Dialog validation failed. Save aborted.", kNoNodes}));
  EXPECT_EQ(app.banner(), refusal);
  ASSERT_EQ(app.dialogs().asked().size(), 1u);
  const ui::FileDialogRequest& asked = app.dialogs().asked()[0];
  EXPECT_EQ(asked.kind, ui::FileDialogKind::Save);
  EXPECT_EQ(asked.title, "Save Dialog Resource");
  EXPECT_EQ(asked.filter.name, "TOML");
  EXPECT_EQ(asked.filter.extensions, Lines{"toml"});

  // The chosen path stayed although the save was refused.
  const CapturedLines second = app.save();
  // The blank graph has no first real node, so no line is logged for it and the path line sits at
  // index 3.
  EXPECT_EQ(second.out[3], "Save: Using existing path: " + path.string());
  EXPECT_EQ(app.dialogs().asked().size(), 1u);
  EXPECT_EQ(folder.names(), Lines{});
}

// Save As logs no build line, and its refusal ends with "Save As aborted."
TEST(AppSave, SaveAsRefusesTheBlankGraphInItsOwnWords) {
  TempFolder folder;
  const auto path = folder.path() / "blank.toml";
  AppHarness app;
  app.new_file();
  const CapturedLines lines = app.save_as(path);
  EXPECT_EQ(lines.out,
            (Lines{"SaveAs: Selected path: " + path.string(), "Save As command sent",
                   "SaveAs: Starting with path: " + path.string(), "SaveAs: Graph has 2 nodes"}));
  EXPECT_EQ(lines.err, (Lines{"Dialog validation failed. Save As aborted.", kNoNodes}));
  EXPECT_EQ(app.banner(), std::string("Dialog validation failed. Save As aborted.\n") + kNoNodes);
  EXPECT_EQ(folder.names(), Lines{});
}

// With no answer queued the dialog reports a cancel, no path is kept, and the next Save asks
// again.
TEST(AppSave, ACancelledSaveDialogChangesNothing) {
  AppHarness app;
  app.new_file();
  const CapturedLines lines = app.save();
  EXPECT_EQ(lines.out.back(), "Save: No path set, showing Save As dialog...");
  EXPECT_EQ(lines.err, Lines{"Save cancelled - no path selected"});
  EXPECT_EQ(app.banner(), std::nullopt);
  // Still no path: the next Save asks again.
  app.save();
  EXPECT_EQ(app.dialogs().asked().size(), 2u);
}

TEST(AppSave, SaveToTheOpenedFileKeepsItsId) {
  TempFolder folder;
  const auto path = folder.write("ferry.toml", ferry(7));
  AppHarness app;
  app.open(path);
  const CapturedLines lines = app.save();
  EXPECT_EQ(lines.out,
            (Lines{"Save command sent", "Save: Starting save process...", "Save: Graph has 3 nodes",
                   "Save: First real node original_id=1, title=Say #1",
                   "Save: Using existing path: " + path.string(),
                   "Save: Building dialog resource from graph...", "Save: Writing to disk...",
                   "Saved to " + path.string(), "Save: Complete."}));
  EXPECT_EQ(lines.err, Lines{});
  EXPECT_EQ(saved_id(folder, "ferry.toml"), 7);
  EXPECT_EQ(folder.names(), Lines{"ferry.toml"});  // no counter file was made
  EXPECT_EQ(app.banner(), std::nullopt);
}

// Save As keeps id 7 and makes its target the current path for later Saves.
TEST(AppSave, SaveAsWritesTheChosenFileWhichLaterSavesUse) {
  TempFolder folder;
  const auto opened = folder.write("ferry.toml", ferry(7));
  const auto copy = folder.path() / "copy.toml";
  AppHarness app;
  app.open(opened);
  const CapturedLines lines = app.save_as(copy);
  EXPECT_EQ(lines.out, (Lines{"SaveAs: Selected path: " + copy.string(), "Save As command sent",
                              "SaveAs: Starting with path: " + copy.string(),
                              "SaveAs: Graph has 3 nodes", "SaveAs: Writing to disk...",
                              "Saved to " + copy.string(), "SaveAs: Complete."}));
  EXPECT_EQ(lines.err, Lines{});
  EXPECT_EQ(saved_id(folder, "copy.toml"), 7);
  EXPECT_EQ(app.save().out[4], "Save: Using existing path: " + copy.string());
}

// Neither -1 nor 0 is positive, so neither is copied onto the saved resource, and it takes the
// folder's next id: counter 41 gives 42, stored back as 42. That id becomes the document's, so the
// second save reuses 42 and leaves the counter alone.
TEST(AppSave, AResourceWithoutAnIdTakesTheNextIdOfTheFolderOnce) {
  for (const std::int64_t unassigned : {-1, 0}) {
    SCOPED_TRACE(unassigned);
    TempFolder folder;
    folder.write("_meta.toml", "id_counter = 41\n");
    const auto path = folder.write("ferry.toml", ferry(unassigned));
    AppHarness app;
    app.open(path);
    const CapturedLines first = app.save();
    // The id line falls between writing and saved because the id is assigned inside
    // save_dialog_resource, after the target resolves.
    EXPECT_EQ(first.out[6], "Save: Writing to disk...");
    EXPECT_EQ(first.out[7], "Assigned new resource ID: 42");
    EXPECT_EQ(first.out[8], "Saved to " + path.string());
    EXPECT_EQ(saved_id(folder, "ferry.toml"), 42);
    EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 42\n");

    const CapturedLines second = app.save();
    EXPECT_EQ(second.out[7], "Saved to " + path.string());
    EXPECT_EQ(saved_id(folder, "ferry.toml"), 42);
    EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 42\n");
  }
}

// Each road is one way into build_validate_write, paired with the last line that way logs.
struct SaveRoad {
  const char* name;
  bool save_as;
  const char* complete;
};

class FailedWrite : public ::testing::TestWithParam<SaveRoad> {};

// A write into a missing folder fails. Save reaches that target by first making it current through
// a failing Save As. Complete is still logged after the failed write, and a later successful Save
// As clears the banner.
TEST_P(FailedWrite, ShowsTheErrorThenCompletesAndASuccessClearsTheBanner) {
  const SaveRoad& road = GetParam();
  TempFolder folder;
  const auto opened = folder.write("ferry.toml", ferry(7));
  const auto unwritable = folder.path() / "no-such-folder" / "ferry.toml";
  AppHarness app;
  app.open(opened);
  if (!road.save_as) app.save_as(unwritable);  // makes it the current path, and fails
  const CapturedLines lines = road.save_as ? app.save_as(unwritable) : app.save();
  const std::string failure = "Save failed: No such file or directory";
  EXPECT_EQ(lines.err, Lines{failure});
  EXPECT_EQ(lines.out.back(), road.complete);
  EXPECT_EQ(lines.out.end()[-2],
            std::string(road.save_as ? "SaveAs: " : "Save: ") + "Writing to disk...");
  EXPECT_EQ(app.banner(), failure);

  const CapturedLines fixed = app.save_as(opened);
  EXPECT_EQ(fixed.err, Lines{});
  EXPECT_EQ(app.banner(), std::nullopt);
}

// The name generator turns each road's name into the parameter part of the test name.
INSTANTIATE_TEST_SUITE_P(Roads, FailedWrite,
                         ::testing::Values(SaveRoad{"Save", false, "Save: Complete."},
                                           SaveRoad{"SaveAs", true, "SaveAs: Complete."}),
                         [](const auto& info) { return std::string(info.param.name); });

class CounterFileTarget : public ::testing::TestWithParam<SaveRoad> {};

// The document needs an id but targets the counter file. The refusal comes before the lock and the
// counter are touched, so _meta.toml still holds 5 and the opened file is unchanged.
TEST_P(CounterFileTarget, IsRefusedBeforeAnIdIsTaken) {
  const SaveRoad& road = GetParam();
  TempFolder folder;
  folder.write("_meta.toml", "id_counter = 5\n");
  const auto opened = folder.write("new.toml", ferry(-1));
  const auto counter = folder.path() / "_meta.toml";
  AppHarness app;
  app.open(opened);
  CapturedLines lines;
  if (road.save_as) {
    lines = app.save_as(counter);
  } else {
    // This refused Save As still sets the current path, which is how Save gets aimed at the
    // counter file.
    app.save_as(counter);  // refused too, but the current path from now on
    lines = app.save();
    EXPECT_EQ(lines.out[4], "Save: Using existing path: " + counter.string());
  }
  const std::string failure =
      "Save failed: _meta.toml is the folder's resource id counter and cannot hold a dialog "
      "resource";
  EXPECT_EQ(lines.err, Lines{failure});
  EXPECT_EQ(lines.out.back(), road.complete);
  EXPECT_EQ(app.banner(), failure);
  EXPECT_EQ(folder.read("_meta.toml"), "id_counter = 5\n");
  EXPECT_EQ(folder.read("new.toml"), ferry(-1));
}

INSTANTIATE_TEST_SUITE_P(Roads, CounterFileTarget,
                         ::testing::Values(SaveRoad{"Save", false, "Save: Complete."},
                                           SaveRoad{"SaveAs", true, "SaveAs: Complete."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Validation refusals raise the banner. A refused Open leaves it as it is, while New and a
// successful Open clear it.
TEST(AppSave, NewAndOpenClearTheBannerAndARefusedOpenLeavesIt) {
  TempFolder folder;
  const auto opened = folder.write("ferry.toml", ferry(7));
  const auto bad = folder.write("bad.toml", "");
  AppHarness app;
  app.new_file();
  app.save_as(folder.path() / "blank.toml");
  ASSERT_TRUE(app.banner());
  app.open(bad);
  EXPECT_TRUE(app.banner());
  app.new_file();
  EXPECT_EQ(app.banner(), std::nullopt);
  app.save_as(folder.path() / "blank.toml");
  ASSERT_TRUE(app.banner());
  app.open(opened);
  EXPECT_EQ(app.banner(), std::nullopt);
}

// The blank graph is refused before any write, so the absolute path is never created. The pre-wrap
// style keeps the refusal's newline as a line break.
TEST(AppSave, TheBannerKeepsTheReportsLinesWithItsFixedStyle) {
  AppHarness app;
  app.new_file();
  app.save_as("/tmp/never-written.toml");
  const auto banner = app.host().find_all("div[style]");
  ASSERT_FALSE(banner.empty());
  EXPECT_EQ(app.host().attr(banner[0], "style"),
            "position: fixed; top: 10px; left: 10px; z-index: 2000; background: #7f1d1d; color: "
            "white; padding: 10px; border-radius: 6px; max-width: 900px; white-space: pre-wrap;");
  EXPECT_EQ(app.host().text_of(banner[0]),
            std::string("Dialog validation failed. Save As aborted.\n") + kNoNodes);
}

// Neither save makes the canvas report a graph, which shows as no "App: " line in their output.
TEST(AppSave, ASaveReportsNoNewGraph) {
  TempFolder folder;
  const auto path = folder.write("ferry.toml", ferry(7));
  AppHarness app;
  app.open(path);
  for (const CapturedLines& lines : {app.save(), app.save_as(folder.path() / "b.toml")}) {
    for (const std::string& line : lines.out) EXPECT_FALSE(line.starts_with("App: ")) << line;
  }
}

}  // namespace
}  // namespace editor

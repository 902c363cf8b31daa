// What a card shows for each kind, its placing style and its body texts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "headless_host.hpp"
#include "node_harness.hpp"

namespace editor::testing {
namespace {

using ui::headless::HeadlessHost;

// Each page gets a new trail, so no recorded call carries over from one case to the next. The same
// handle goes into the handlers and into the page for outside().
CardPage page_of(NodeContent content) {
  auto trail = std::make_shared<EventTrail>();
  return CardPage{recording_props(trail, std::move(content)), trail};
}

// Gives the class of each direct child in order, or "" for a child without one, so one comparison
// checks both which parts appear and their order.
std::vector<std::string> child_classes(const HeadlessHost& host, ui::headless::El el) {
  std::vector<std::string> out;
  for (auto child : host.children(el)) out.push_back(host.attr(child, "class").value_or(""));
  return out;
}

TEST(NodeCard, ShowsThePartsOfItsKind) {
  struct Case {
    NodeContent content;
    std::string title;
    std::vector<std::string> parts;
    std::string body;  // class of the content area's only child, "" without a content area
  };
  const std::string input = "node-input-port", output = "node-output-port",
                    content = "node-content", handle = "node-resize-handle";
  // Enter and Exit have only a title and one port. Every other kind adds a content area and a
  // resize handle. Choose has no card-level output port. ScriptRes reuses Script's title and body
  // classes.
  const Case cases[] = {
      {content::Enter{}, "Enter", {"node-title node-title-enter", output}, ""},
      {content::Exit{}, "Exit", {input, "node-title node-title-exit"}, ""},
      {content::Say{},
       "Say #7",
       {input, "node-title node-title-say", content, output, handle},
       "node-say-content"},
      {content::RandomSay{},
       "RandomSay #7",
       {input, "node-title node-title-randomsay", content, output, handle},
       "node-randomsay-content"},
      {content::Script{},
       "Script #7",
       {input, "node-title node-title-script", content, output, handle},
       "node-script-content"},
      {content::ScriptRes{},
       "ScriptRes #7",
       {input, "node-title node-title-script", content, output, handle},
       "node-script-content"},
      {content::Choose{},
       "Choose #7",
       {input, "node-title node-title-choose", content, handle},
       "node-choose-content"},
  };
  // Each case gets a new host, so no elements are left over from the kind before it.
  for (const Case& c : cases) {
    HeadlessHost host(ui::component(&card_page, page_of(c.content)));
    auto card = host.get(".outside > .node");
    // Puts the case's title in any failure message, because the loop otherwise hides which kind
    // failed.
    SCOPED_TRACE(c.title);
    EXPECT_EQ(child_classes(host, card), c.parts);
    EXPECT_EQ(host.text_of(".node-title"), c.title);
    // An empty body marks the kinds without a content area, where the element must be missing
    // rather than present and empty.
    if (c.body.empty()) {
      EXPECT_FALSE(host.find(".node-content"));
    } else {
      EXPECT_EQ(child_classes(host, host.get(".node-content")), std::vector{c.body});
    }
    // Ports and the handle are empty boxes.
    for (auto port : host.find_all(".node-input-port"))
      EXPECT_EQ(host.html(port), "<div class=\"node-input-port\"></div>");
    for (auto port : host.find_all(".node-output-port"))
      EXPECT_EQ(host.html(port), "<div class=\"node-output-port\"></div>");
    for (auto handle : host.find_all(".node-resize-handle"))
      EXPECT_EQ(host.html(handle),
                "<div class=\"node-resize-handle\" title=\"Drag to resize\"></div>");
  }
}

// Width and height are written only when present, and always after left and top. Numbers print
// without trailing zeros, and 1e21 prints as its full digits, not in exponent form.
TEST(NodeCard, StylePlacesTheCardAndCarriesOnlyTheSizesItHas) {
  struct Case {
    double x, y;
    std::optional<double> width, height;
    const char* style;
  } cases[] = {
      {160.0, 40.5, 260.0, std::nullopt, "left: 160px; top: 40.5px; width: 260px;"},
      {10, 20, 300.0, std::nullopt, "left: 10px; top: 20px; width: 300px;"},
      {10, 20, std::nullopt, std::nullopt, "left: 10px; top: 20px;"},
      {10, 20, std::nullopt, 75.0, "left: 10px; top: 20px; height: 75px;"},
      {-0.1, 1e21, 150.0, 60.25,
       "left: -0.1px; top: 1000000000000000000000px; width: 150px; height: 60.25px;"},
  };
  for (const auto& c : cases) {
    // Each case starts from a new Say page and overwrites only the placing fields.
    CardPage page = page_of(content::Say{});
    page.card.x = c.x;
    page.card.y = c.y;
    page.card.width = c.width;
    page.card.height = c.height;
    HeadlessHost host(ui::component(&card_page, page));
    EXPECT_EQ(host.attr(".node", "style"), c.style);
  }
}

TEST(NodeCard, SelectionAddsItsClass) {
  for (bool selected : {false, true}) {
    CardPage page = page_of(content::Exit{});
    page.card.selected = selected;
    HeadlessHost host(ui::component(&card_page, page));
    // ".outside > div" finds the card root without depending on its class. The exact class string
    // checks both the order and that no other class is present.
    EXPECT_EQ(host.attr(".outside > div", "class"), selected ? "node node-selected" : "node");
  }
}

// A Choose header shows count/6, and its add button disappears at six or more entries. Rows are
// still drawn past six (7 gives "Choices (7/6)" and 7 rows). Say and RandomSay lists have no cap
// here.
TEST(NodeCard, ListHeadersCountEntriesAndChoicesStopAtSix) {
  struct Case {
    NodeContent content;
    const char* header;
    std::size_t rows;
    const char* add_button;  // nullptr when absent
  };
  // Makes n identical "x" entries; only how many there are matters.
  auto lines = [](std::size_t n) { return std::vector<std::string>(n, "x"); };
  const Case cases[] = {
      {content::Say{}, "Lines (0)", 0, "+ Add Line"},
      {content::Say{lines(8)}, "Lines (8)", 8, "+ Add Line"},
      {content::RandomSay{lines(2)}, "Random Lines (2)", 2, "+ Add Line"},
      {content::Choose{}, "Choices (0/6)", 0, "+ Add Choice"},
      {content::Choose{lines(5), {}}, "Choices (5/6)", 5, "+ Add Choice"},
      {content::Choose{lines(6), {}}, "Choices (6/6)", 6, nullptr},
      {content::Choose{lines(7), {}}, "Choices (7/6)", 7, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    HeadlessHost host(ui::component(&card_page, page_of(c.content)));
    EXPECT_EQ(host.text_of(".node-content-header"), c.header);
    // Adding up both row classes lets one expected count serve both Say-style lists and Choose
    // lists.
    EXPECT_EQ(host.find_all(".node-line-item").size() + host.find_all(".node-choice-row").size(),
              c.rows);
    auto buttons = host.find_all(".node-add-button");
    if (c.add_button == nullptr) {
      EXPECT_TRUE(buttons.empty());
    } else {
      // ASSERT ends the case before buttons[0] would be read from an empty list.
      ASSERT_EQ(buttons.size(), 1u);
      EXPECT_EQ(host.text_of(buttons[0]), c.add_button);
      // The button closes the list.
      EXPECT_EQ(host.children(host.parent(buttons[0])).back(), buttons[0]);
    }
  }
}

// Fixes the whole Say markup. Placeholders number lines from 1, an empty line still renders with
// .value="", each row has its own delete button, and the add button comes after the rows.
TEST(NodeCard, SayCardTree) {
  HeadlessHost host(ui::component(&card_page, page_of(content::Say{{"Hello", ""}})));
  EXPECT_EQ(host.html(".node-content"),
            "<div class=\"node-content\"><div class=\"node-say-content\">"
            "<div class=\"node-content-header\">Lines (2)</div>"
            "<div class=\"node-line-item\"><input class=\"node-input-single\" "
            "placeholder=\"Line 1...\" type=\"text\" .value=\"Hello\"></input>"
            "<button class=\"node-delete-button\">\u00d7</button></div>"
            "<div class=\"node-line-item\"><input class=\"node-input-single\" "
            "placeholder=\"Line 2...\" type=\"text\" .value=\"\"></input>"
            "<button class=\"node-delete-button\">\u00d7</button></div>"
            "<button class=\"node-add-button\">+ Add Line</button></div></div>");
}

TEST(NodeCard, ScriptFieldsShowTheirText) {
  {
    HeadlessHost host(ui::component(&card_page, page_of(content::Script{"print(1)"})));
    auto area = host.get(".node-script-content > textarea.node-code-area");
    EXPECT_EQ(host.attr(area, "placeholder"), "-- Enter Lua script...");
    EXPECT_EQ(host.value(area), "print(1)");
    // A Script body holds only the textarea, with no header.
    EXPECT_EQ(host.children(".node-script-content").size(), 1u);
  }
  {
    // A ScriptRes body is exactly a header followed by a single-line text input.
    HeadlessHost host(ui::component(&card_page, page_of(content::ScriptRes{"greet"})));
    auto parts = host.children(".node-script-content");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(host.attr(parts[0], "class"), "node-content-header");
    EXPECT_EQ(host.text_of(parts[0]), "Script Resource");
    EXPECT_EQ(host.tag(parts[1]), "input");
    EXPECT_EQ(host.attr(parts[1], "class"), "node-input-single");
    EXPECT_EQ(host.attr(parts[1], "type"), "text");
    EXPECT_EQ(host.attr(parts[1], "placeholder"), "script_name");
    EXPECT_EQ(host.value(parts[1]), "greet");
  }
}

// Tags inside the title and choice texts must reach the host as plain text. text_of and value
// return them unchanged, and no b or i elements are created.
TEST(NodeCard, MarkupInTextsIsShownAsText) {
  CardPage page = page_of(content::Choose{{"<b>x</b>"}, {}});
  page.card.title = "<i>t</i>";
  HeadlessHost host(ui::component(&card_page, page));
  EXPECT_EQ(host.text_of(".node-title"), "<i>t</i>");
  EXPECT_EQ(host.value(".node-choice-input"), "<b>x</b>");
  EXPECT_TRUE(host.find_by_tag("b").empty());
  EXPECT_TRUE(host.find_by_tag("i").empty());
}

}  // namespace
}  // namespace editor::testing

// The test host's own parts: selectors over the mirror, and a mirror that refuses batches
// the page could not apply.

#include "headless_host.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dom_mirror.hpp"
#include "ui.hpp"

namespace {

using ui::headless::DomMirror;
using ui::headless::HeadlessHost;
using namespace ui::html;
using namespace ui::svg;

// Two .node divs, one selected with data-id 3 holding a text input, plus an svg with two children,
// give each selector case a known count.
ui::Element Page() {
  return div().id("canvas-container")(
      svg().cls("canvas-grid-svg")(circle().attr("r", "1"), line().attr("x1", "0")),
      div()
          .cls("node node-selected")
          .attr("data-id", "3")(
              div().cls("node-title node-title-say")("Say #3"),
              div().cls("node-content")(input().cls("node-input-single").attr("type", "text"))),
      div().cls("node")(div().cls("node-title")("Exit")));
}

TEST(HeadlessHostTest, SelectorsFindElementsInDocumentOrder) {
  HeadlessHost host(ui::component(&Page));
  // Titles are grandchildren of the container, so its child selector finds none while the
  // descendant selector finds both; ".node-titl" finds nothing because class matching takes whole
  // tokens.
  const std::pair<const char*, std::size_t> cases[] = {
      {"#canvas-container", 1},
      {".node", 2},
      {".node.node-selected", 1},
      {"div.node-title", 2},
      {".node > .node-title", 2},
      {"#canvas-container > .node-title", 0},
      {"#canvas-container .node-title", 2},
      {"[data-id=3] input[type=\"text\"]", 1},
      {"[data-id]", 1},
      {"svg:circle", 1},
      {"circle", 1},
      {"svg > *", 2},
      {".node-titl", 0},
  };
  for (const auto& [selector, count] : cases) {
    EXPECT_EQ(host.find_all(selector).size(), count) << selector;
  }
  // Index 1 is the second title in document order, "Exit".
  EXPECT_EQ(host.text_of(host.find_all(".node-title")[1]), "Exit");
  // Scoped to the first .node, only its own title is found.
  EXPECT_EQ(host.find_all(host.find_by_class("node")[0], ".node-title").size(), 1u);
  // A dangling combinator throws invalid_argument; get with no match throws runtime_error.
  EXPECT_THROW(host.find_all("a >"), std::invalid_argument);
  EXPECT_THROW(host.get(".missing"), std::runtime_error);
}

TEST(HeadlessHostTest, TheMirrorRefusesWhatThePageCouldNotApply) {
  const char* const batches[] = {
      R"({"seq":2,"ops":[]})",                                          // a gap in the sequence
      R"({"seq":1,"ops":[["attr",5,"class","x"]]})",                    // an unknown id
      R"({"seq":1,"ops":[["tree",0,null,[1,"xml:div",[]]]]})",          // an unknown namespace
      R"({"seq":1,"ops":[["tree",0,null,[1,"div",[]],[1,"p",[]]]]})",   // an id in use
      R"({"seq":1,"ops":[["tree",0,7,[1,"a"]]]})",                      // before a node not there
      R"({"seq":1,"ops":[["tree",0,null,[1,"div",[]]],["ins",1,1]]})",  // into itself
      R"({"seq":1,"ops":[["tree",0,null,"a"]]})",                       // a first node without id
      R"({"seq":1,"ops":[["tree",0,null,[1,"div","x"]]]})",             // attributes not a list
      R"({"seq":1,"ops":[["tree",0,null,[1,"i",["class","a","class","b"]]]]})",  // a name twice
      R"({"seq":1,"ops":[["frobnicate"]]})",
      "not json",
  };
  for (const char* batch : batches) {
    // A fresh mirror for each batch, so one refusal cannot affect the next.
    DomMirror mirror;
    EXPECT_THROW(mirror.apply(batch), std::runtime_error) << batch;
  }
  DomMirror mirror;
  // Accepted with seq 7 on a fresh mirror because the batch opens with reset, unlike the refused
  // seq-2 batch.
  mirror.apply(R"({"seq":7,"ops":[["reset"],["tree",0,null,[1,"a"],[3,"i",[],"b"],"c"]]})");
  // [1,"a"] and "c" are text nodes and [3,"i",[],"b"] is an element holding "b", so the body's
  // text is "abc".
  EXPECT_EQ(DomMirror::text_content(mirror.body()), "abc");
  // The text "b" inside the i element gets id 4 and the id-less "c" gets id 5.
  EXPECT_EQ(mirror.find(4)->text, "b");
  EXPECT_EQ(mirror.find(5)->text, "c");
}

}  // namespace

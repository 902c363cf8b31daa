// Texts and attribute values reach the page only as data: never as markup, and never as
// JSON that fails to serialise or parse.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "headless_host.hpp"
#include "ui.hpp"

namespace {

using nlohmann::json;
using ui::Signal;
using ui::headless::HeadlessHost;
using namespace ui::html;

// A single string signal, so each test can set one text and watch it reach every place Show puts
// it.
struct Shown {
  Signal<std::string> text;
  bool operator==(const Shown&) const = default;
};

// Show puts the same text in three places (the div's title attribute, a text child of the div, and
// the input's value), so each test covers the attribute, text and property paths together.
ui::Element Show(const Shown& s) {
  return div().cls("box").attr("title", s.text.get())(s.text.get(),
                                                      input().cls("field").value(s.text.get()));
}

// Every string in a batch's ops, nested ones too, in order.
void strings_in(const json& value, std::vector<std::string>& out) {
  // Numbers, null and objects fall through both checks and add nothing, so only strings inside
  // nested arrays are collected.
  if (value.is_string()) out.push_back(value.get<std::string>());
  if (value.is_array()) {
    for (const json& item : value) strings_in(item, out);
  }
}

std::vector<std::string> strings_of(const std::string& batch) {
  std::vector<std::string> out;
  // json::parse throws on a batch that is not valid JSON, which fails the calling test before any
  // string is compared.
  strings_in(json::parse(batch)["ops"], out);
  return out;
}

// The tags and the texts that a tree op's node builds, in document order.
void nodes_in(const json& node, std::vector<std::string>& tags, std::vector<std::string>& texts) {
  if (node.is_string()) {
    texts.push_back(node.get<std::string>());
    return;
  }
  // A node array may open with a numeric id; `at` is the index after it, e.g. [1,"div",[],...]
  // gives at = 1 and tag "div", while ["div",[]] gives at = 0.
  const std::size_t at = node[0].is_number() ? 1 : 0;
  // One entry after the optional id makes a text node, e.g. [1,"a"] adds the text "a" and no tag.
  if (node.size() == at + 1) {
    texts.push_back(node[at].get<std::string>());
    return;
  }
  tags.push_back(node[at].get<std::string>());
  // Children start two past the tag, skipping the attribute list at at + 1.
  for (std::size_t i = at + 2; i < node.size(); ++i) nodes_in(node[i], tags, texts);
}

TEST(Escaping, MarkupInATextStaysText) {
  const std::string markup = "<img src=x onerror=alert(1)>";
  HeadlessHost host(ui::component(&Show, Shown{Signal<std::string>(markup)}));
  // No img element in the mirror means the markup was never parsed as markup.
  EXPECT_TRUE(host.find_by_tag("img").empty());
  EXPECT_EQ(host.text_of(".box"), markup);
  EXPECT_EQ(host.attr(".box", "title"), markup);
  EXPECT_EQ(host.value(".field"), markup);
  std::vector<std::string> tags;
  std::vector<std::string> texts;
  const json batch = json::parse(host.last_batch());
  for (const json& op : batch["ops"]) {
    if (op[0] != "tree") continue;
    // A tree op's nodes start at index 3, after the op name, the parent and the before-node, as in
    // ["tree",0,null,node].
    for (std::size_t i = 3; i < op.size(); ++i) nodes_in(op[i], tags, texts);
  }
  // Exactly the two elements Show builds, and the whole markup arrives as one text node.
  EXPECT_EQ(tags, (std::vector<std::string>{"div", "input"}));
  EXPECT_EQ(texts, std::vector<std::string>{markup});
}

TEST(Escaping, QuotesAndControlCharactersSurviveTheRoundTrip) {
  // The cases cover a quote that would close an attribute, backslash and single quotes, an
  // embedded NUL (length 8 given so the literal is not cut at it), C0 controls, U+2028/U+2029, and
  // a closing script tag.
  const std::string texts[] = {
      "\" onmouseover=\"alert(1)",
      "back\\slash and 'single'",
      std::string("nul\0byte", 8),
      "\x01\x1f tab\t newline\n return\r",
      "\xE2\x80\xA8 line separator \xE2\x80\xA9",
      "</script><script>alert(1)</script>",
  };
  Signal<std::string> text("");
  HeadlessHost host(ui::component(&Show, Shown{text}));
  for (const std::string& t : texts) {
    text.set(t);
    // The set only queues a render; run_until_idle sends and applies the update before the checks.
    host.run_until_idle();
    EXPECT_EQ(host.text_of(".box"), t);
    EXPECT_EQ(host.attr(".box", "title"), t);
    EXPECT_EQ(host.value(".field"), t);
  }
}

TEST(Escaping, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string broken = "ok \xff\xfe end \xC3";
  // Each bad byte gives one U+FFFD: 0xFF and 0xFE one each, and the lone trailing lead byte 0xC3
  // one more, three in all.
  const std::string replaced = "ok \xEF\xBF\xBD\xEF\xBF\xBD end \xEF\xBF\xBD";
  // On the first render (txt, attr, prop) and on an update (settxt).
  Signal<std::string> text(broken);
  HeadlessHost host(ui::component(&Show, Shown{text}));
  EXPECT_EQ(host.text_of(".box"), replaced);
  EXPECT_EQ(host.attr(".box", "title"), replaced);
  // Switching to a different text first makes the later set a real change, so the broken bytes
  // travel again in an update batch.
  text.set("fine");
  host.run_until_idle();
  text.set(broken);
  host.run_until_idle();
  EXPECT_EQ(host.text_of(".box"), replaced);
  // The raw 0xFF byte must appear in no string of that update batch.
  for (const std::string& s : strings_of(host.last_batch())) {
    EXPECT_EQ(s.find('\xff'), std::string::npos);
  }
}

}  // namespace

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

struct Shown {
  Signal<std::string> text;
  bool operator==(const Shown&) const = default;
};

ui::Element Show(const Shown& s) {
  return div().cls("box").attr("title", s.text.get())(s.text.get(),
                                                      input().cls("field").value(s.text.get()));
}

// Every string argument of every op of a batch, in order.
std::vector<std::string> strings_of(const std::string& batch) {
  std::vector<std::string> out;
  const json parsed = json::parse(batch);
  for (const json& op : parsed["ops"]) {
    for (const json& arg : op) {
      if (arg.is_string()) out.push_back(arg.get<std::string>());
    }
  }
  return out;
}

TEST(Escaping, MarkupInATextStaysText) {
  const std::string markup = "<img src=x onerror=alert(1)>";
  HeadlessHost host(ui::component(&Show, Shown{Signal<std::string>(markup)}));
  EXPECT_TRUE(host.find_by_tag("img").empty());
  EXPECT_EQ(host.text_of(".box"), markup);
  EXPECT_EQ(host.attr(".box", "title"), markup);
  EXPECT_EQ(host.value(".field"), markup);
  std::vector<std::string> tags;
  std::vector<std::string> texts;
  const json batch = json::parse(host.last_batch());
  for (const json& op : batch["ops"]) {
    if (op[0] == "el") tags.push_back(op[2]);
    if (op[0] == "txt") texts.push_back(op[2]);
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"div", "input"}));
  EXPECT_EQ(texts, std::vector<std::string>{markup});
}

TEST(Escaping, QuotesAndControlCharactersSurviveTheRoundTrip) {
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
    host.run_until_idle();
    EXPECT_EQ(host.text_of(".box"), t);
    EXPECT_EQ(host.attr(".box", "title"), t);
    EXPECT_EQ(host.value(".field"), t);
  }
}

TEST(Escaping, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string broken = "ok \xff\xfe end \xC3";
  const std::string replaced = "ok \xEF\xBF\xBD\xEF\xBF\xBD end \xEF\xBF\xBD";
  // On the first render (txt, attr, prop) and on an update (settxt).
  Signal<std::string> text(broken);
  HeadlessHost host(ui::component(&Show, Shown{text}));
  EXPECT_EQ(host.text_of(".box"), replaced);
  EXPECT_EQ(host.attr(".box", "title"), replaced);
  text.set("fine");
  host.run_until_idle();
  text.set(broken);
  host.run_until_idle();
  EXPECT_EQ(host.text_of(".box"), replaced);
  for (const std::string& s : strings_of(host.last_batch())) {
    EXPECT_EQ(s.find('\xff'), std::string::npos);
  }
}

}  // namespace

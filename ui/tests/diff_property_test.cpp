// Random pairs of trees: after showing the first and then the second, the mirror (fed only
// by the batches' JSON) must read exactly as the second tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "headless_host.hpp"
#include "ui.hpp"

namespace {

// A plain description of a tree: `build` turns it into elements, and `expect_into` turns it into
// the text the mirror should show.
struct Desc {
  enum class Kind { text, tag, hole, component, fragment, head };
  Kind kind = Kind::hole;
  std::string key;  // empty: positional
  std::string tag;
  bool svg = false;
  std::vector<std::pair<std::string, std::string>> attrs;
  std::string text;
  // Only input and textarea get a value, and those get no children.
  std::optional<std::string> value;
  std::vector<Desc> children;
  // Structural equality lets `SubProps` compare equal on an unchanged subtree, so that `Sub` can
  // stay memoised.
  bool operator==(const Desc&) const = default;
};

ui::Element build(const Desc& d);

struct SubProps {
  Desc root;
  bool operator==(const SubProps&) const = default;
};

// A component kind wraps exactly one child description, so that diffs cross component boundaries.
ui::Element Sub(const SubProps& props) {
  return build(props.root);
}

ui::Element build(const Desc& d) {
  ui::Element out;
  switch (d.kind) {
    case Desc::Kind::hole:
      // A hole returns before any key is applied, and `fix_keys` clears the keys of holes anyway.
      return ui::none();
    case Desc::Kind::text:
      out = ui::text(d.text);
      break;
    case Desc::Kind::head:
      // `node()` always makes the rel pair first and the href pair second; `mutate` changes only
      // the href.
      out = ui::head_link(d.attrs[0].second, d.attrs[1].second);
      break;
    case Desc::Kind::component:
      out = ui::component(&Sub, SubProps{d.children[0]});
      break;
    case Desc::Kind::fragment: {
      std::vector<ui::Element> list;
      for (const Desc& c : d.children) list.push_back(build(c));
      out = ui::Element(std::move(list));
      break;
    }
    case Desc::Kind::tag: {
      // `expect_into` expects the svg branch to read as "svg:" followed by the tag name.
      ui::Tag tag = d.svg ? ui::s(d.tag) : ui::h(d.tag);
      for (const auto& [name, value] : d.attrs) tag.attr(name, value);
      if (d.value) tag.value(*d.value);
      std::vector<ui::Element> list;
      for (const Desc& c : d.children) list.push_back(build(c));
      out = tag(std::move(list));
      break;
    }
  }
  // The key goes onto the finished element, whatever its kind.
  return d.key.empty() ? std::move(out) : std::move(out).key(d.key);
}

// The mirror's serialisation of what `d` shows, and the head links in order.
void expect_into(const Desc& d, std::string& body, std::vector<ui::headless::HeadLink>& head) {
  // Ampersands and angle brackets are always escaped; double quotes are escaped only inside
  // attribute values.
  auto escape = [](const std::string& s, bool attribute) {
    std::string out;
    for (char c : s) {
      if (c == '&')
        out += "&amp;";
      else if (c == '<')
        out += "&lt;";
      else if (c == '>')
        out += "&gt;";
      else if (c == '"' && attribute)
        out += "&quot;";
      else
        out += c;
    }
    return out;
  };
  switch (d.kind) {
    case Desc::Kind::hole:
      return;
    case Desc::Kind::text:
      body += escape(d.text, false);
      return;
    case Desc::Kind::head:
      // Head links never go into the body; they are collected in tree order, which the test
      // compares against the page head.
      head.push_back({d.attrs[0].second, d.attrs[1].second});
      return;
    case Desc::Kind::component:
    case Desc::Kind::fragment:
      // A fragment child holds the whole list; the children are the wrapped ones.
      for (const Desc& c : d.children) expect_into(c, body, head);
      return;
    case Desc::Kind::tag: {
      // A fragment wrapper inside a tag is the tag's child list (see build): a tag's children
      // are wrapped into one fragment, which shows as the children themselves.
      const std::string tag = d.svg ? "svg:" + d.tag : d.tag;
      body += "<" + tag;
      auto attrs = d.attrs;
      // `attrs()` shuffles the order in which they are set, so the expected text sorts them by
      // name and value.
      std::sort(attrs.begin(), attrs.end());
      for (const auto& [name, value] : attrs)
        body += " " + name + "=\"" + escape(value, true) + "\"";
      // The value appears as a `.value` pseudo-attribute after the sorted attributes.
      if (d.value) body += " .value=\"" + escape(*d.value, true) + "\"";
      body += ">";
      for (const Desc& c : d.children) expect_into(c, body, head);
      body += "</" + tag + ">";
      return;
    }
  }
}

// Draws everything from one seeded engine, so a given seed always gives the same trees and a
// failing seed can be replayed.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  Desc tree() { return node(0, true); }

  // Changes a copy of `d` here and there, keeping much of it so that keyed children move.
  Desc mutate(Desc d, int depth = 0) {
    // About 8% of non-root nodes are replaced wholesale; the root itself is only ever edited.
    if (depth > 0 && chance(0.08)) return node(depth, true);
    switch (d.kind) {
      case Desc::Kind::text:
        if (chance(0.4)) d.text = text();
        break;
      case Desc::Kind::tag:
        if (chance(0.3)) d.attrs = attrs();
        if (d.value && chance(0.5)) d.value = text();
        // Swaps only childless-capable tags: a div becomes a span, and any other tag, svg ones
        // included, becomes a div.
        if (chance(0.1) && !d.value) d.tag = d.tag == "div" ? "span" : "div";
        break;
      case Desc::Kind::head:
        if (chance(0.3)) d.attrs[1].second = "/" + text();
        break;
      default:
        break;
    }
    // Kinds that cannot hold children are left without any.
    if (!d.children.empty() || accepts_children(d)) {
      auto& cs = d.children;
      if (d.kind == Desc::Kind::component) {
        // A component holds exactly one child, so it is mutated in place with no shuffle, insert
        // or removal.
        cs[0] = mutate(cs[0], depth + 1);
        return d;
      }
      if (chance(0.4)) std::shuffle(cs.begin(), cs.end(), rng_);
      // A shuffle (40%), one removal (30%) and one insertion while there are fewer than six (30%)
      // make keyed children move, vanish and appear.
      if (!cs.empty() && chance(0.3)) cs.erase(cs.begin() + pick(cs.size()));
      if (cs.size() < 6 && chance(0.3)) {
        Desc fresh = node(depth + 1, false);
        cs.insert(cs.begin() + pick(cs.size() + 1), std::move(fresh));
      }
      for (Desc& c : cs) {
        if (chance(0.5)) c = mutate(c, depth + 1);
      }
      // A shuffle cannot duplicate keys, but a fresh or replaced child can take a key its siblings
      // already use, so duplicates are cleared again.
      fix_keys(cs);
    }
    return d;
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
  std::size_t pick(std::size_t n) {
    // `n` must be positive; `pick(6)` yields 0 to 5.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }

  static bool accepts_children(const Desc& d) {
    return d.kind == Desc::Kind::fragment || d.kind == Desc::Kind::component ||
           (d.kind == Desc::Kind::tag && !d.value);
  }

  // Includes the empty string, markup characters, quotes, an ampersand and a newline, so escaping
  // gets exercised.
  std::string text() {
    static const char* const texts[] = {
        "a",          "b",     "hello",      "", "<img src=x onerror=alert(1)>",
        "say \"hi\"", "x & y", "line\nbreak"};
    return texts[pick(std::size(texts))];
  }

  std::vector<std::pair<std::string, std::string>> attrs() {
    // Each of the five names is present with probability 0.35.
    static const char* const names[] = {"class", "style", "title", "data-x", "width"};
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* name : names) {
      if (chance(0.35)) out.emplace_back(name, text());
    }
    std::shuffle(out.begin(), out.end(), rng_);
    return out;
  }

  // Keys unique among siblings; some children stay positional.
  void fix_keys(std::vector<Desc>& cs) {
    // The first sibling with a key keeps it, and later duplicates become positional.
    std::vector<std::string> seen;
    for (Desc& c : cs) {
      if (c.kind == Desc::Kind::hole) c.key.clear();
      if (c.key.empty()) continue;
      if (std::find(seen.begin(), seen.end(), c.key) != seen.end())
        c.key.clear();
      else
        seen.push_back(c.key);
    }
  }

  Desc node(int depth, bool allow_hole) {
    Desc d;
    const double roll = std::uniform_real_distribution<>(0, 1)(rng_);
    // At depth 4 the node is always text, which bounds the tree's depth. Otherwise text gets 20%,
    // a hole 7%, a head link 5%, a component 13%, a fragment 10% and a tag 45%; where holes are
    // not allowed, their 7% falls through to the head link.
    if (depth >= 4 || roll < 0.2) {
      d.kind = Desc::Kind::text;
      d.text = text();
    } else if (roll < 0.27 && allow_hole) {
      d.kind = Desc::Kind::hole;
    } else if (roll < 0.32) {
      d.kind = Desc::Kind::head;
      d.attrs = {{"rel", chance(0.5) ? "stylesheet" : "icon"}, {"href", "/" + text()}};
    } else if (roll < 0.45) {
      d.kind = Desc::Kind::component;
      d.children.push_back(node(depth + 1, true));
    } else if (roll < 0.55) {
      d.kind = Desc::Kind::fragment;
      children(d, depth);
    } else {
      d.kind = Desc::Kind::tag;
      static const char* const html[] = {"div", "span", "p", "input", "textarea", "button"};
      static const char* const svg[] = {"svg", "g", "circle", "rect", "line"};
      d.svg = chance(0.3);
      d.tag = d.svg ? svg[pick(std::size(svg))] : html[pick(std::size(html))];
      d.attrs = attrs();
      if (!d.svg && (d.tag == "input" || d.tag == "textarea")) {
        d.value = text();
      } else {
        children(d, depth);
      }
    }
    // Keys come from a pool of eight (k0 to k7), so collisions and the reuse of keys across
    // mutations are frequent.
    if (d.kind != Desc::Kind::hole && chance(0.5)) d.key = "k" + std::to_string(pick(8));
    return d;
  }

  void children(Desc& d, int depth) {
    const std::size_t count = pick(6);
    for (std::size_t i = 0; i < count; ++i) d.children.push_back(node(depth + 1, true));
    fix_keys(d.children);
  }

  std::mt19937 rng_;
};

struct RootProps {
  ui::Signal<Desc> desc;
  bool operator==(const RootProps&) const = default;
};

ui::Element RootView(const RootProps& props) {
  // The root is always an element so that a hole root still has a place.
  return ui::html::div().cls("root")(build(props.desc.get()));
}

void expect_shows(ui::headless::HeadlessHost& host, const Desc& d, unsigned seed,
                  const char* when) {
  std::string body;
  std::vector<ui::headless::HeadLink> head;
  expect_into(d, body, head);
  // The expected body sits inside the root div that `RootView` always renders.
  ASSERT_EQ(host.html(), "<div class=\"root\">" + body + "</div>")
      << "seed " << seed << ", " << when;
  ASSERT_EQ(host.head_links(), head) << "seed " << seed << ", " << when;
}

TEST(DiffProperty, MutationsTurnTheFirstTreeIntoTheSecond) {
  for (unsigned seed = 1; seed <= 600; ++seed) {
    Generator gen(seed);
    Desc first = gen.tree();
    // Every tenth seed swaps in an unrelated second tree; the other seeds mutate the first one.
    Desc second = seed % 10 == 0 ? gen.tree() : gen.mutate(first);
    ui::Signal<Desc> desc(first);
    ui::headless::HeadlessHost host(ui::component(&RootView, RootProps{desc}));
    expect_shows(host, first, seed, "first tree");

    desc.set(second);
    host.run_until_idle();
    expect_shows(host, second, seed, "second tree");

    // A further step from the second tree, then a page reload rebuilding it all.
    Desc third = gen.mutate(second);
    desc.set(third);
    host.run_until_idle();
    expect_shows(host, third, seed, "third tree");
    host.reconnect();
    expect_shows(host, third, seed, "after reconnect");
  }
}

}  // namespace

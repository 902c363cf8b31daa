// A small app behind the loopback host for the browser tests: a field whose value comes back
// from C++ on every keystroke, and a keyed list of cards whose title fields raise their card
// to the end of the list. Prints the page's URL, then serves until its input closes.

#include <algorithm>
#include <string>
#include <vector>

#include "serve_until_input_ends.hpp"
#include "ui.hpp"

namespace {

using namespace ui::html;

struct Card {
  std::string key;
  std::string title;
  bool operator==(const Card&) const = default;
};

struct CardProps {
  Card card;
  ui::Callback<std::string> raise;
  ui::Callback<std::string, std::string> retitle;
  bool operator==(const CardProps& o) const { return card == o.card; }
  auto callbacks() const { return std::tie(raise, retitle); }
};

ui::Element CardView(const CardProps& p) {
  const std::string key = p.card.key;
  auto raise = p.raise;
  auto retitle = p.retitle;
  return div().cls("card").attr(
      "data-key", key)(input()
                           .cls("title")
                           .value(p.card.title)
                           .on_input([retitle, key](ui::Event& e) { retitle(key, e.value); })
                           .on_key_down([raise, key](ui::Event& e) {
                             if (e.key != "F2") return;
                             raise(key);
                             e.prevent_default();
                           }));
}

ui::Element App() {
  auto typed = ui::use_signal(std::string());
  auto cards = ui::use_signal(std::vector<Card>{{"a", "Alpha"}, {"b", "Beta"}, {"c", "Gamma"}});
  ui::Callback<std::string> raise([cards](std::string key) {
    auto list = cards.peek();
    const auto at = std::ranges::find(list, key, &Card::key);
    if (at == list.end()) return;
    const Card moved = *at;
    list.erase(at);
    list.push_back(moved);
    cards.set(list);
  });
  ui::Callback<std::string, std::string> retitle([cards](std::string key, std::string title) {
    auto list = cards.peek();
    for (Card& c : list) {
      if (c.key == key) c.title = title;
    }
    cards.set(list);
  });
  return div()(input().id("typed").value(typed.get()).on_input([typed](ui::Event& e) {
    typed.set(e.value);
  }),
               span().id("echo")(typed.get()),
               div().id("cards")(ui::each(cards.get(), [&](const Card& c) {
                 return ui::component(&CardView, CardProps{c, raise, retitle}).key(c.key);
               })));
}

}  // namespace

int main() {
  ui::Runtime runtime;
  runtime.mount(ui::component(&App));
  ui::LoopbackOptions options;
  // No assets of its own: only the page is served.
  options.site = {ui::page_dir_beside_program(), ui::page_dir_beside_program()};
  return ui::serve_until_input_ends(runtime, options);
}

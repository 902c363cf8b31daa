// Keyed lists: a render that changes one item renders that item alone and sends a small
// batch, and whatever the edit the page ends up as a fresh render of the same items would.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "headless_host.hpp"
#include "ui.hpp"

namespace {

using ui::Signal;
using ui::headless::HeadlessHost;
using namespace ui::html;

struct Item {
  std::string id;
  int value = 0;
  bool operator==(const Item&) const = default;
};

int g_item_renders = 0;

ui::Element ItemView(const Item& item) {
  ++g_item_renders;
  auto clicks = ui::use_signal(0);  // state that must follow the item wherever it goes
  return div().cls("item").on_click([clicks] { clicks.update([](int& n) { ++n; }); })(
      span().cls("id")(item.id), span().cls("value")(std::to_string(item.value)),
      span().cls("clicks")(std::to_string(clicks.get())));
}

const std::string& key_of(const Item& item) {
  return item.id;
}

ui::Element make_item(const Item& item) {
  return div().cls("wrapper")(ui::component(&ItemView, item));
}

struct ListProps {
  Signal<std::vector<Item>> items;
  Signal<bool> wrapped{false};  // moves the whole list into another element
  bool operator==(const ListProps&) const = default;
};

ui::Element KeyedItems(const ListProps& p) {
  auto list = ui::use_keyed_list<Item>();
  auto built = list.build(p.items.get(), key_of, make_item);
  if (p.wrapped.get()) return div().cls("list")(span()("head"), div()(std::move(built)));
  return div().cls("list")(span()("head"), std::move(built));
}

// The same page built the plain way, for comparison.
ui::Element PlainItems(const ListProps& p) {
  auto each = ui::each(p.items.get(), [](const Item& item) { return make_item(item); });
  if (p.wrapped.get()) return div().cls("list")(span()("head"), div()(std::move(each)));
  return div().cls("list")(span()("head"), std::move(each));
}

std::vector<Item> numbered(int count) {
  std::vector<Item> items;
  for (int i = 0; i < count; ++i) items.push_back({"item-with-a-long-key-" + std::to_string(i), i});
  return items;
}

const char kClicked[] = "item-with-a-long-key-2";

// A fresh page of `items`, built the plain way, with the same item clicked once.
std::string fresh_html(const std::vector<Item>& items, bool wrapped) {
  ListProps props{Signal<std::vector<Item>>(items), Signal<bool>(wrapped)};
  HeadlessHost host(ui::component(&PlainItems, props));
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].id == kClicked) host.click(host.find_by_class("item")[i]);
  }
  return host.html();
}

std::size_t ops_in(const std::string& batch) {
  return nlohmann::json::parse(batch)["ops"].size();
}

struct ListEdit {
  const char* name;
  std::function<void(std::vector<Item>&)> edit;
  int renders;          // item components rendered by the step
  std::size_t max_ops;  // in the step's batch
};

void PrintTo(const ListEdit& c, std::ostream* os) {
  *os << c.name;
}

class KeyedListEdits : public ::testing::TestWithParam<ListEdit> {};

TEST_P(KeyedListEdits, RendersOnlyWhatChangedAndMatchesAFreshRender) {
  const ListEdit& edit = GetParam();
  ListProps props{Signal<std::vector<Item>>(numbered(8))};
  HeadlessHost host(ui::component(&KeyedItems, props));
  host.click(host.find_by_class("item")[2]);  // item-2 carries state of its own

  g_item_renders = 0;
  const std::size_t batches = host.batches_received();
  props.items.update(edit.edit);
  host.run_until_idle();

  EXPECT_EQ(g_item_renders, edit.renders);
  EXPECT_EQ(host.html(), fresh_html(props.items.peek(), false));
  if (host.batches_received() > batches) {
    EXPECT_LE(ops_in(host.last_batch()), edit.max_ops);
  }

  // Every item shows its data, in order, and item-2 kept its clicks if it is still there.
  const auto& items = props.items.peek();
  const auto shown = host.find_by_class("item");
  ASSERT_EQ(shown.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(host.text_of(host.find_all(shown[i], ".id")[0]), items[i].id);
    EXPECT_EQ(host.text_of(host.find_all(shown[i], ".value")[0]), std::to_string(items[i].value));
    const bool clicked = items[i].id == kClicked;
    EXPECT_EQ(host.text_of(host.find_all(shown[i], ".clicks")[0]), clicked ? "1" : "0");
  }
}

TEST(KeyedList, ItemsMovedToAnotherPlaceInTheTreeKeepTheirState) {
  ListProps props{Signal<std::vector<Item>>(numbered(5))};
  HeadlessHost host(ui::component(&KeyedItems, props));
  host.click(host.find_by_class("item")[2]);
  for (bool wrapped : {true, false, true}) {
    g_item_renders = 0;
    props.wrapped.set(wrapped);
    host.run_until_idle();
    EXPECT_EQ(g_item_renders, 0);
    EXPECT_EQ(host.html(), fresh_html(props.items.peek(), wrapped));
  }
  // The moved items still answer their events.
  host.click(host.find_by_class("item")[2]);
  EXPECT_EQ(host.text_of(host.find_all(host.find_by_class("item")[2], ".clicks")[0]), "2");
}

// The list built from the places a step names, as a component that knows them would.
struct PlacesProps {
  Signal<std::vector<Item>> items;
  Signal<std::vector<std::size_t>> changed;
  Signal<bool> wrapped{false};
  bool operator==(const PlacesProps&) const = default;
};

ui::Element NamedPlaces(const PlacesProps& p) {
  auto list = ui::use_keyed_list<Item>();
  auto built = list.build_changed(p.items.get(), p.changed.get(), key_of, make_item);
  if (p.wrapped.get()) return div().cls("list")(span()("head"), div()(std::move(built)));
  return div().cls("list")(span()("head"), std::move(built));
}

struct PlacesEdit {
  const char* name;
  std::function<void(std::vector<Item>&)> edit;
  std::vector<std::size_t> changed;  // what the step names
  bool wrap = false;                 // the step also moves the list elsewhere in the tree
  int renders = 0;                   // item components rendered by the step
};

void PrintTo(const PlacesEdit& c, std::ostream* os) {
  *os << c.name;
}

class KeyedListPlaces : public ::testing::TestWithParam<PlacesEdit> {};

TEST_P(KeyedListPlaces, RendersTheNamedChangesAndMatchesAFreshRender) {
  const PlacesEdit& edit = GetParam();
  PlacesProps props{Signal<std::vector<Item>>(numbered(8)),
                    Signal<std::vector<std::size_t>>(std::vector<std::size_t>{})};
  HeadlessHost host(ui::component(&NamedPlaces, props));
  host.click(host.find_by_class("item")[2]);  // item-2 carries state of its own

  g_item_renders = 0;
  host.runtime().run_guarded([&] {
    props.items.update(edit.edit);
    props.changed.set(edit.changed);
    props.wrapped.set(edit.wrap);
  });
  host.run_until_idle();

  EXPECT_EQ(g_item_renders, edit.renders);
  EXPECT_EQ(host.html(), fresh_html(props.items.peek(), edit.wrap));
  // The kept items still answer their events.
  host.click(host.find_by_class("item")[2]);
  EXPECT_EQ(host.text_of(host.find_all(host.find_by_class("item")[2], ".clicks")[0]),
            props.items.peek()[2].id == kClicked ? "2" : "1");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, KeyedListPlaces,
    ::testing::Values(
        PlacesEdit{"nothing_named", [](auto&) {}, {}, false, 0},
        PlacesEdit{"one_named", [](auto& v) { v[5].value = 50; }, {5}, false, 1},
        PlacesEdit{"two_named_one_changed", [](auto& v) { v[2].value = 20; }, {2, 6}, false, 1},
        PlacesEdit{"named_and_moved_elsewhere", [](auto& v) { v[5].value = 50; }, {5}, true, 1},
        // The step was wrong about the keys or the length: the whole list is matched.
        PlacesEdit{
            "named_place_took_another_key", [](auto& v) { std::swap(v[1], v[6]); }, {1}, false, 0},
        PlacesEdit{"list_grew",
                   [](auto& v) {
                     v.push_back(Item{"new", 9});
                   },
                   {8},
                   false,
                   1},
        PlacesEdit{"place_past_the_end", [](auto&) {}, {8}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

void rotate_left(std::vector<Item>& v) {
  std::rotate(v.begin(), v.begin() + 1, v.end());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, KeyedListEdits,
    ::testing::Values(
        ListEdit{"nothing", [](auto&) {}, 0, 0},
        ListEdit{"change_one", [](auto& v) { v[5].value = 50; }, 1, 1},
        ListEdit{"move_one_to_the_end",
                 [](auto& v) {
                   Item moved = v[2];
                   v.erase(v.begin() + 2);
                   v.push_back(moved);
                 },
                 0, 1},
        ListEdit{"move_and_change",
                 [](auto& v) {
                   Item moved = v[4];
                   moved.value = 40;
                   v.erase(v.begin() + 4);
                   v.insert(v.begin(), moved);
                 },
                 1, 2},
        // A new item is 8 nodes: 8 creations, 4 classes, 6 inserts within, 1 into the list.
        ListEdit{"insert_in_the_middle",
                 [](auto& v) {
                   v.insert(v.begin() + 3, Item{"new", 9});
                 },
                 1, 21},
        ListEdit{"remove_one", [](auto& v) { v.erase(v.begin() + 6); }, 0, 1},
        ListEdit{"remove_all", [](auto& v) { v.clear(); }, 0, 8},
        ListEdit{"reverse", [](auto& v) { std::reverse(v.begin(), v.end()); }, 0, 7},
        ListEdit{"rotate", rotate_left, 0, 1},
        ListEdit{"swap_two", [](auto& v) { std::swap(v[1], v[6]); }, 0, 2},
        ListEdit{"replace_the_keys",
                 [](auto& v) {
                   for (auto& item : v) item.id += "-b";
                 },
                 8, 8 * 21 + 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

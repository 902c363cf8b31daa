/*
 * Drives a real DesktopHost in a GTK window against a FakeSession and checks its behaviour end to
 * end: the page's tree and events, the files the app scheme serves, refused navigation, batch
 * ordering, menu choices, the about box and the window's size. SetUp writes the assets and a logo
 * into a temporary folder, builds a File menu, and spins the main loop until the page has
 * connected once and shows the #press button. Each test then acts through evaluate, menu
 * activation or xdotool, and reads the messages the session recorded. TearDown clears the menu
 * forwarder before it destroys the host.
 */
#include "desktop_host.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fake_session.hpp"
#include "gtk_test_support.hpp"
#include "menu_events.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ui::testing::evaluate;
using ui::testing::spin_until;

// The handler slot is process-wide and keeps its first handler: it forwards to this.
std::function<void(const std::string&)>& menu_choice() {
  // The static forwarder outlives each fixture: tests set it and TearDown clears it, so a choice
  // made after a test ends calls nothing.
  static std::function<void(const std::string&)> forward;
  // The static local runs the install only on the first call, so every test shares one installed
  // lambda that reads `forward` at each event.
  static const bool installed = ui::install_menu_event_handler([](ui::MenuEvent event) {
    if (forward) forward(event.id);
  });
  (void)installed;
  return forward;
}

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::make_assets_with_a_way_out(root_, "p { color: red; }");
    write_logo(root_ / "assets" / "pictures" / "logo.png");

    ui::Submenu file("File");
    file.append(new_item_)
        .append(other_item_)
        .append(ui::MenuSeparator{})
        .append(ui::AboutItem{
            "About Test", {"Test Program", "1.2.3", "Copyright the authors", "pictures/logo.png"}})
        .append(ui::QuitItem{"Exit"});
    menu_.append(file);

    // TheSessionsReplyDecidesTheDefaultAction expects contextmenu to be cancelled and click not to
    // be, and that rests on this setting.
    session_.prevent_default_for("contextmenu");
    // The quit callback only counts quits and does not end a loop, so the Exit test can check the
    // count while the fixture lives on.
    host_ = std::make_unique<ui::DesktopHost>(
        ui::WindowConfig{"Host Test", 800, 600, false}, menu_, session_,
        ui::SiteDirs{ui::page_dir_beside_program(), root_ / "assets"}, [this] { ++quits_; });
    // The page's own complaints show in the test's output.
    webkit_settings_set_enable_write_console_messages_to_stdout(
        webkit_web_view_get_settings(view()), TRUE);
    // A connect count of exactly one means the page loaded only once before each test starts.
    ASSERT_TRUE(spin_until([&] {
      return session_.count("connect") == 1 &&
             evaluate(view(), "document.querySelector('#press') !== null") == true;
    })) << "the page did not show the session's tree";
  }

  void TearDown() override {
    // Cleared first, so that nothing a test captured by reference is called while the host goes or
    // after it has gone.
    menu_choice() = nullptr;
    host_.reset();
  }

  WebKitWebView* view() const { return host_->web_view(); }

  // A picture of 20 by 10 pixels, so that the box's logo is told apart by its size.
  static void write_logo(const fs::path& file) {
    fs::create_directories(file.parent_path());
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 20, 10);
    gdk_pixbuf_fill(picture, 0x38bdf8ff);
    ASSERT_TRUE(gdk_pixbuf_save(picture, file.c_str(), "png", nullptr, nullptr));
    g_object_unref(picture);
  }

  GtkAboutDialog* open_about() {
    activate("About Test");
    GtkWidget* about = nullptr;
    // The result of spin_until is ignored: on a timeout `about` stays null and the caller's
    // ASSERT_NE fails.
    spin_until([&] {
      about = ui::testing::find_shown_toplevel(GTK_TYPE_ABOUT_DIALOG);
      return about != nullptr;
    });
    return about ? GTK_ABOUT_DIALOG(about) : nullptr;
  }

  void activate(const std::string& label) {
    // find_menu_item also searches the submenus, so a label anywhere in the bar is found, and the
    // first match in depth-first order wins.
    GtkWidget* item = ui::testing::find_menu_item(host_->menu_bar(), label);
    ASSERT_NE(item, nullptr) << label;
    gtk_menu_item_activate(GTK_MENU_ITEM(item));
  }

  ui::testing::TempDir temp_{"desktop"};
  // A reference into temp_, which is declared above it, so the path already exists when root_
  // binds to it.
  const fs::path& root_ = temp_.path();
  ui::MenuItem new_item_{"New"};
  ui::MenuItem other_item_{"Other"};
  ui::MenuBar menu_;
  ui::testing::FakeSession session_;
  std::unique_ptr<ui::DesktopHost> host_;
  int quits_ = 0;
};

TEST_F(DesktopHostTest, ShowsTheTreeAndARealClickReachesTheSession) {
  const json button = evaluate(view(), R"((() => {
      const b = document.querySelector('#press');
      return {text: b.textContent, images: document.querySelectorAll('img').length};
    })())");
  EXPECT_EQ(button["text"], ui::testing::button_text);  // markup stayed text
  EXPECT_EQ(button["images"], 0);

  // A real pointer click made through xdotool, so the event passes through GTK and WebKit rather
  // than being dispatched by a script.
  const auto clicked = ui::testing::click_in_page(host_->window(), view(), "#press");
  ASSERT_TRUE(clicked) << "xdotool failed";
  ASSERT_TRUE(spin_until([&] { return session_.count("click") == 1; }));
  const json click = session_.last_message("click");
  EXPECT_EQ(click["target"], 1);
  EXPECT_EQ(click["button"], 0);
  // The recorded coordinates may be up to 2 pixels off the aimed centre, because pointer_to rounds
  // the centre to whole screen pixels.
  EXPECT_NEAR(click["clientX"].get<double>(), clicked->x, 2.0);
  EXPECT_NEAR(click["clientY"].get<double>(), clicked->y, 2.0);
  // Exactly one mousedown shows that the press went to the session once, alongside the single
  // click.
  EXPECT_EQ(session_.count("mousedown"), 1u);
}

TEST_F(DesktopHostTest, TheSessionsReplyDecidesTheDefaultAction) {
  // dispatchEvent returns false when a listener cancelled the event, so the check reads which of
  // the two default actions went on.
  const json outcome = evaluate(view(), R"((() => {
      const b = document.querySelector('#press');
      const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
      const click = new MouseEvent('click', {bubbles: true, cancelable: true});
      return {menu_went_on: b.dispatchEvent(menu), click_went_on: b.dispatchEvent(click)};
    })())");
  EXPECT_EQ(outcome["menu_went_on"], false);
  EXPECT_EQ(outcome["click_went_on"], true);
  EXPECT_EQ(session_.count("contextmenu"), 1u);

  // An event whose target the runtime did not create is not sent.
  evaluate(view(), "document.body.dispatchEvent(new MouseEvent('click', {bubbles: true}))");
  EXPECT_EQ(session_.count("click"), 1u);
}

TEST_F(DesktopHostTest, TheSchemeServesOnlyTheShippedFiles) {
  // Synchronous requests let one evaluate collect every status in order; a request that throws is
  // recorded as -1 with an empty body.
  const json statuses = evaluate(view(), R"((() => {
      const get = (url) => {
        const r = new XMLHttpRequest();
        try { r.open('GET', url, false); r.send(); return [r.status, r.responseText]; }
        catch (e) { return [-1, '']; }
      };
      const urls = ['styling/main.css', 'ui/runtime.js', '..%2Fsecret.txt',
                    '%2e%2e%2Fsecret.txt', 'app://app/%2Fetc%2Fpasswd', 'app://app//etc/passwd',
                    'out.txt', 'ui/..%2F..%2Fsecret.txt', 'styling', 'ui/event'];
      return urls.map((u) => { const [s, t] = get(u); return [u, s, t.includes('secret')]; });
    })())");
  ASSERT_TRUE(statuses.is_array()) << statuses;
  for (const json& row : statuses) {
    SCOPED_TRACE(row.dump());
    const std::string url = row[0];
    // Only the two shipped files answer 200, and ui/event answers a GET with 405. Every other URL,
    // including the encoded ".." forms and the absolute paths, must answer 404 with no body
    // mentioning secret.
    if (url == "styling/main.css" || url == "ui/runtime.js") {
      EXPECT_EQ(row[1], 200);
    } else if (url == "ui/event") {
      EXPECT_EQ(row[1], 405);
    } else {
      EXPECT_EQ(row[1], 404);
      EXPECT_EQ(row[2], false);
    }
  }
}

TEST_F(DesktopHostTest, NavigationAwayFromTheAppIsRefused) {
  evaluate(view(), "location.href = 'file:///etc/hostname'; 0");
  evaluate(view(), "window.open('app://app/'); 0");
  // A refused navigation raises no event to wait on, so the test waits a fixed second and then
  // checks that the URI is still the start page.
  ui::testing::spin_for(std::chrono::milliseconds(1000));
  EXPECT_STREQ(webkit_web_view_get_uri(view()), ui::app_start_uri);
  EXPECT_EQ(evaluate(view(), "document.querySelector('#press') !== null"), true);
  EXPECT_EQ(session_.count("connect"), 1u);  // the page was not loaded again
  // Nor can a file dropped on the view take it elsewhere: the view takes no drops.
  EXPECT_EQ(gtk_drag_dest_get_target_list(GTK_WIDGET(view())), nullptr);
}

TEST_F(DesktopHostTest, ThePageAppliesBatchesBySeqWhateverTheirArrival) {
  // The test takes s + 1 as the number the page expects next: s + 2 waits, s + 1 then lets both
  // apply in order, and s itself is stale.
  const long long s = session_.last_seq();
  const auto push = [&](long long seq, const json& ops) {
    const json batch = {{"seq", seq}, {"ops", ops}};
    // dump() quotes the batch's JSON text a second time into a JS string literal, so receive gets
    // a string here, whereas the empty batch below is passed as an object literal.
    evaluate(view(), "window.__ui.receive(" + json(batch.dump()).dump() + "); 0");
  };
  const auto label = [&] {
    return evaluate(view(), "document.querySelector('#press').textContent");
  };

  push(s + 2, json::array({{"settxt", 2, "third"}}));
  EXPECT_EQ(label(), ui::testing::button_text);  // held until its turn
  push(s + 1, json::array({{"settxt", 2, "<b>second</b>"}}));
  EXPECT_EQ(label(), "third");
  push(s, json::array({{"settxt", 2, "stale"}}));
  EXPECT_EQ(label(), "third");

  // A reset applies whatever was expected; early batches it passes over are dropped, later
  // ones wait for their turn, and a batch without ops still takes its turn.
  push(s + 5, json::array({{"settxt", 2, "passed over"}}));
  push(s + 9, json::array({{"attr", 5, "title", "<i>t</i>"}}));
  // Trace: s + 5 and s + 9 wait. The reset at s + 7 applies as if it were expected and drops s +
  // 5. Then s + 8, with empty ops, takes its turn, which lets s + 9 set the title on node 5.
  push(s + 7, json::array({{"reset"},
                           {"tree",
                            0,
                            nullptr,
                            {5, "p", json::array(), "<img src=x onerror=\"window.__ran = 1\">"}}}));
  evaluate(view(), "window.__ui.receive({seq: " + std::to_string(s + 8) + ", ops: {}}); 0");
  const json page = evaluate(view(), R"((() => ({
      root: document.querySelector('#ui-root').children.length,
      text: document.querySelector('#ui-root > p').textContent,
      title: document.querySelector('#ui-root > p').getAttribute('title'),
      images: document.querySelectorAll('img').length,
      ran: window.__ran === 1}))())");
  EXPECT_EQ(page["root"], 1);
  EXPECT_EQ(page["text"], "<img src=x onerror=\"window.__ran = 1\">");
  EXPECT_EQ(page["title"], "<i>t</i>");
  EXPECT_EQ(page["images"], 0);
  EXPECT_EQ(page["ran"], false);
}

TEST_F(DesktopHostTest, MenuChoicesReachTheHandlerAsGuardedCode) {
  std::vector<std::string> chosen;
  // Choices arrive through the process-wide handler that menu_choice installed, which now forwards
  // them to this lambda.
  menu_choice() = [&](const std::string& id) { chosen.push_back(id); };
  activate("New");
  EXPECT_EQ(chosen, std::vector<std::string>{new_item_.id()});
  EXPECT_EQ(session_.guarded_runs(), 1);

  activate("Exit");
  EXPECT_EQ(quits_, 1);
  // Exit goes to the host's quit callback instead of the handler, so `chosen` still holds one id.
  EXPECT_EQ(chosen.size(), 1u);  // the predefined items never reach program code
}

TEST_F(DesktopHostTest, AChoiceDuringAModalLoopWaitsForTheCodeThatRuns) {
  std::string log;
  // The handler for New activates Other and then spins a nested loop. The expected log
  // "new()other" shows that Other runs only after New's handler has returned, not inside it.
  menu_choice() = [&](const std::string& id) {
    if (id == new_item_.id()) {
      log += "new(";
      // As a modal dialog would: a nested loop in which another choice arrives.
      activate("Other");
      ui::testing::spin_for(std::chrono::milliseconds(50));
      log += ")";
    } else {
      log += "other";
    }
  };
  activate("New");
  EXPECT_EQ(log, "new()other");
  EXPECT_EQ(session_.guarded_runs(), 2);
}

TEST_F(DesktopHostTest, TheAboutItemShowsNameVersionCopyrightAndLogo) {
  GtkAboutDialog* dialog = open_about();
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(gtk_about_dialog_get_program_name(dialog), "Test Program");
  EXPECT_STREQ(gtk_about_dialog_get_version(dialog), "1.2.3");
  EXPECT_STREQ(gtk_about_dialog_get_copyright(dialog), "Copyright the authors");
  EXPECT_EQ(gtk_about_dialog_get_authors(dialog), nullptr);
  EXPECT_EQ(gtk_about_dialog_get_website(dialog), nullptr);
  GdkPixbuf* logo = gtk_about_dialog_get_logo(dialog);
  ASSERT_NE(logo, nullptr);
  // 20 by 10 is the size write_logo gave the picture, so the dialog shows the file from the assets
  // folder.
  EXPECT_EQ(gdk_pixbuf_get_width(logo), 20);
  EXPECT_EQ(gdk_pixbuf_get_height(logo), 10);
  EXPECT_EQ(session_.guarded_runs(), 0);
}

TEST_F(DesktopHostTest, AnUnreadableLogoLeavesTheAboutBoxWithoutAPicture) {
  // Overwrites the logo with text that cannot be decoded as a picture.
  std::ofstream(root_ / "assets" / "pictures" / "logo.png") << "not a picture";
  GtkAboutDialog* dialog = open_about();
  ASSERT_NE(dialog, nullptr);
  EXPECT_STREQ(gtk_about_dialog_get_program_name(dialog), "Test Program");
  // Neither a picture nor a theme icon: left alone, GTK would draw its missing-image icon.
  EXPECT_EQ(gtk_about_dialog_get_logo(dialog), nullptr);
  EXPECT_EQ(gtk_about_dialog_get_logo_icon_name(dialog), nullptr);
}

TEST_F(DesktopHostTest, TheWindowHasItsTitleSizeAndMenu) {
  EXPECT_STREQ(gtk_window_get_title(host_->window()), "Host Test");
  // The inner size is the web view's own; the menu bar lies outside it.
  ASSERT_TRUE(spin_until([&] { return gtk_widget_get_allocated_height(GTK_WIDGET(view())) > 1; }));
  EXPECT_EQ(gtk_widget_get_allocated_width(GTK_WIDGET(view())), 800);
  EXPECT_EQ(gtk_widget_get_allocated_height(GTK_WIDGET(view())), 600);
  EXPECT_EQ(evaluate(view(), "[window.innerWidth, window.innerHeight]"), json({800, 600}));
  int width = 0, height = 0;
  gtk_window_get_size(host_->window(), &width, &height);
  EXPECT_EQ(width, 800);
  // The 800 by 600 goes to the view, so the window is taller than the view by exactly the menu
  // bar's height.
  EXPECT_EQ(height, 600 + gtk_widget_get_allocated_height(host_->menu_bar()));
  GtkWidget* file = ui::testing::find_menu_item(host_->menu_bar(), "File");
  ASSERT_NE(file, nullptr);
  GList* entries =
      gtk_container_get_children(GTK_CONTAINER(gtk_menu_item_get_submenu(GTK_MENU_ITEM(file))));
  std::vector<std::string> labels;
  for (GList* at = entries; at; at = at->next) {
    // Separators are written as "-" and a missing label as "?", so the order check covers every
    // child of the submenu.
    const gchar* text = GTK_IS_SEPARATOR_MENU_ITEM(at->data)
                            ? "-"
                            : gtk_menu_item_get_label(GTK_MENU_ITEM(at->data));
    labels.emplace_back(text ? text : "?");
  }
  g_list_free(entries);
  EXPECT_EQ(labels, (std::vector<std::string>{"New", "Other", "-", "About Test", "Exit"}));
}

}  // namespace

namespace {

TEST_F(DesktopHostTest, BatchesFromTheSessionReachThePageAndItsEventsCarryTheirFields) {
  // As the checks below bear out, this batch makes the page send input events, adds an input
  // holding "abc" and an svg element, and makes node 1 report its size, which is awaited as the
  // first resize.
  session_.queue_batch({{"listen", "input"},
                        {"tree",
                         0,
                         nullptr,
                         {3, "input", json::array({"abc"})},
                         json::array({"svg:svg", json::array()})},
                        {"observe", 1}});
  ASSERT_TRUE(spin_until([&] { return session_.count("resize") == 1; }));
  const json resize = session_.last_message("resize");
  EXPECT_EQ(resize["target"], 1);
  EXPECT_EQ(resize["width"], 160);
  EXPECT_EQ(resize["height"], 50);

  // The script reads the field's value first, then changes it and fires an input event, so the
  // message must carry the new value "abcd".
  const json page = evaluate(view(), R"((() => {
      const field = document.querySelector('#ui-root > input');
      const before = field.value;
      field.value = 'abcd';
      field.dispatchEvent(new Event('input', {bubbles: true}));
      return {before, svg: document.querySelector('#ui-root > svg').namespaceURI};
    })())");
  EXPECT_EQ(page["before"], "abc");
  EXPECT_EQ(page["svg"], "http://www.w3.org/2000/svg");
  const json input = session_.last_message("input");
  EXPECT_EQ(input["target"], 3);
  EXPECT_EQ(input["value"], "abcd");

  // Removed nodes are forgotten: their events are no longer sent.
  session_.queue_batch(json::array({json::array({"rm", 3})}));
  // The test only waits for the input to leave the page; the forgetting itself is in the comment
  // above.
  ASSERT_TRUE(spin_until([&] {
    return evaluate(view(), "document.querySelector('#ui-root > input') === null") == true;
  }));
}

TEST_F(DesktopHostTest, TheViewPaintsWithoutAcceleratedCompositing) {
  EXPECT_EQ(webkit_settings_get_hardware_acceleration_policy(webkit_web_view_get_settings(view())),
            WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace

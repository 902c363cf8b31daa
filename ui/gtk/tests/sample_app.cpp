/*
 * Builds the tree the host tests drive: signals hold the count, the typed text and the measured
 * size, and each handler pushes a note onto sample_log so that tests can check which handlers ran
 * and in what order. The log is one function-local static vector for the whole program, which
 * tests clear themselves.
 */
#include "sample_app.hpp"

#include <cmath>

namespace ui::testing {

using namespace ui::html;

std::vector<std::string>& sample_log() {
  static std::vector<std::string> log;
  return log;
}

namespace {
void note(std::string what) {
  sample_log().push_back(std::move(what));
}
}  // namespace

Element SampleApp() {
  auto count = use_signal(0);
  auto typed = use_signal(std::string());
  auto size = use_signal(std::string("unmeasured"));
  return div().id("app").on_click([] { note("app click"); })(
      head_link("stylesheet", "styling/main.css"), button().id("count").on_click([count] {
        note("count click");
        count.set(count.peek() + 1);
      })("Count"),
      span().id("shown")(std::to_string(count.get())),
      input()
          .id("field")
          .value(typed.get())
          .on_input([typed](Event& e) {
            note("input " + e.value);
            typed.set(e.value);
          })
          .on_key_down([](Event& e) {
            // Shortcuts are noted before the "x" check: super+s gives "shortcut s meta" and ctrl+s
            // gives "shortcut s ctrl".
            if (e.modifiers.ctrl || e.modifiers.meta) {
              note("shortcut " + e.key + (e.modifiers.ctrl ? " ctrl" : "") +
                   (e.modifiers.meta ? " meta" : ""));
            }
            // Only the key "x" is refused; typing "axb" leaves "ab" in the field.
            if (e.key != "x") return;
            note("x refused");
            e.prevent_default();
          }),
      span().id("typed")(typed.get()), div().id("no-menu").on_context_menu([](Event& e) {
        note("menu refused");
        // Preventing the default here keeps the browser's own menu from opening.
        e.prevent_default();
      })("no menu here"),
      div().id("menu").on_context_menu([] { note("menu allowed"); })("menu here"),
      div().id("inner").on_click([](Event& e) {
        note("inner click");
        // Stopping here keeps "app click" from following "inner click".
        e.stop_propagation();
      })("inner"),
      div().id("sized").style("width: 123px; height: 45px").on_resize([size](Event& e) {
        // With no border box, the text shown stays as it was.
        if (!e.border_box) return;
        // Each side is rounded, so a 123 by 45 box shows "123x45".
        size.set(std::to_string(std::lround(e.border_box->width)) + "x" +
                 std::to_string(std::lround(e.border_box->height)));
      })(size.get()));
}

}  // namespace ui::testing

/*
 * Turns the menu model into a GtkMenuBar whose items call back into NativeMenuActions. Each
 * labelled item's activate handler gets a heap Choice holding a pointer to the actions and a copy
 * of its entry; the signal's destroy notifier deletes that Choice when the handler goes away.
 * on_activate dispatches on the entry's kind to on_item, on_about or on_quit, and
 * build_native_menu_bar adds one top-level item per submenu.
 */
#include "native_menu_bar.hpp"

#include <type_traits>

namespace ui {

namespace {

struct Choice {
  const NativeMenuActions* actions;
  MenuEntry entry;
};

// Only items made by labelled_item get this handler, so only the three clickable kinds can arrive
// here.
void on_activate(GtkMenuItem*, gpointer data) {
  const Choice& choice = *static_cast<Choice*>(data);
  std::visit(
      [&](const auto& entry) {
        using Entry = std::decay_t<decltype(entry)>;
        if constexpr (std::is_same_v<Entry, MenuItem>) {
          choice.actions->on_item(entry.id());
        } else if constexpr (std::is_same_v<Entry, AboutItem>) {
          choice.actions->on_about(entry.metadata);
        } else if constexpr (std::is_same_v<Entry, QuitItem>) {
          choice.actions->on_quit();
        }
      },
      choice.entry);
}

GtkWidget* labelled_item(const std::string& text, const MenuEntry& entry,
                         const NativeMenuActions& actions) {
  GtkWidget* item = gtk_menu_item_new_with_label(text.c_str());
  g_signal_connect_data(
      item, "activate", G_CALLBACK(on_activate), new Choice{&actions, entry},
      [](gpointer data, GClosure*) { delete static_cast<Choice*>(data); }, GConnectFlags{});
  return item;
}

GtkWidget* native_entry(const MenuEntry& entry, const NativeMenuActions& actions) {
  if (const auto* plain = std::get_if<MenuItem>(&entry)) {
    GtkWidget* item = labelled_item(plain->text(), entry, actions);
    gtk_widget_set_sensitive(item, plain->enabled());
    return item;
  }
  if (const auto* about = std::get_if<AboutItem>(&entry)) {
    return labelled_item(about->text, entry, actions);
  }
  if (const auto* quit = std::get_if<QuitItem>(&entry)) {
    return labelled_item(quit->text, entry, actions);
  }
  // Any entry that is neither a plain item, an about item nor a quit item becomes a separator, and
  // it gets no handler.
  return gtk_separator_menu_item_new();
}

}  // namespace

GtkWidget* build_native_menu_bar(const MenuBar& menu, const NativeMenuActions& actions) {
  // An empty model gives null rather than an empty bar.
  if (menu.submenus().empty()) return nullptr;
  GtkWidget* bar = gtk_menu_bar_new();
  for (const Submenu& submenu : menu.submenus()) {
    GtkWidget* shell = gtk_menu_new();
    for (const MenuEntry& entry : submenu.entries()) {
      gtk_menu_shell_append(GTK_MENU_SHELL(shell), native_entry(entry, actions));
    }
    GtkWidget* top = gtk_menu_item_new_with_label(submenu.text().c_str());
    gtk_widget_set_sensitive(top, submenu.enabled());
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), shell);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  }
  return bar;
}

}  // namespace ui

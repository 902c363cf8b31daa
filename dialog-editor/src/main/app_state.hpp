#pragma once
// The open document's state: the cells of `App`, shared with its command task.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dialog_resource.hpp"
#include "graph/card_list.hpp"
#include "signal.hpp"

namespace editor {

struct AppState {
  ui::Signal<std::int64_t> resource_id{common::kNoResourceId};  // 0 or less: none assigned yet
  ui::Signal<std::optional<std::filesystem::path>> current_path;
  ui::Signal<std::uint64_t> resource_version{0};  // raised by New and Open: the canvas rebuilds
  ui::Signal<CardList> graph_nodes;               // as the canvas last reported it
  ui::Signal<std::optional<std::string>> error_message;        // the banner's text
  ui::Signal<std::optional<common::DialogResource>> resource;  // as New or Open loaded it
};

}  // namespace editor

#pragma once
// The reply to a page message, composed and extended as text: the batches it carries can be a
// whole document, and are never parsed again on their way.

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// {"prevent_default":b} with "batches":[...] after it when there are any.
std::string reply_text(bool prevented, const std::vector<std::string>& batches);

// `reply` with `earlier` (batch texts joined by commas) in front of the batches it has.
// `reply` is a reply object whose top level may hold "batches"; returned as it is otherwise.
std::string with_batches_in_front(std::string reply, std::string_view earlier);

// `reply` with one more member, `name` (plain, not escaped) with the JSON value `value`.
std::string with_member(std::string reply, std::string_view name, std::string_view value);

}  // namespace ui

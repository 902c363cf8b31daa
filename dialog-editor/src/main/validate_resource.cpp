/*
 * Turns the shared validator's report into either success or one multi-line failure message.
 */
#include "validate_resource.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "validation.hpp"

namespace editor {

common::Result<void> validate_resource(const common::DialogResource& resource) {
  const common::ValidationReport report = common::validate_dialog(resource);
  // Warnings alone never fail; they are only listed alongside at least one error.
  if (report.errors.empty()) return {};

  std::vector<std::string> lines;
  lines.reserve(report.errors.size() + report.warnings.size());
  for (const auto& error : report.errors) {
    lines.push_back(
        fmt::format("Error: node {} [{}] {}", error.node_id, error.path, error.message));
  }
  for (const auto& warning : report.warnings) {
    lines.push_back(fmt::format("Warning: node {} {}", warning.node_id, warning.message));
  }
  // The lines are joined with newlines, so one error plus one warning gives a two-line message.
  return common::fail(fmt::format("{}", fmt::join(lines, "\n")));
}

}  // namespace editor

#pragma once
// Shorthands for the reader's tests: the whole report of a refused text, or the resource read.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "toml_reader.hpp"

namespace reader_test {

inline common::NodeMeta meta(double x, double y, std::optional<double> width = std::nullopt,
                             std::optional<double> height = std::nullopt) {
  return common::NodeMeta{x, y, width, height};
}

inline std::string report_of(const std::string& text) {
  const auto resource = common::dialog_resource_from_toml(text);
  return resource ? std::string("(accepted)") : resource.error().message;
}

inline common::DialogResource read_ok(const std::string& text) {
  auto resource = common::dialog_resource_from_toml(text);
  if (!resource) {
    ADD_FAILURE() << "refused:\n" << text << "\n" << resource.error().message;
    return {};
  }
  return std::move(resource).value();
}

}  // namespace reader_test

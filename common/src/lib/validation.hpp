#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialog_resource.hpp"

namespace common {

struct ValidationError {
  std::string path;
  std::string message;
  std::int64_t node_id = 0;
  bool operator==(const ValidationError&) const = default;
};

struct ValidationWarning {
  std::string message;
  std::int64_t node_id = 0;
  bool operator==(const ValidationWarning&) const = default;
};

struct ValidationReport {
  std::vector<ValidationError> errors;
  std::vector<ValidationWarning> warnings;
  bool operator==(const ValidationReport&) const = default;
};

// Every finding about ids and links; never fails, never changes the resource.
ValidationReport validate_dialog(const DialogResource& resource);

}  // namespace common

// Any bytes at all: the reader gives a resource or one error report, and nothing else. A resource
// it gives is written, read back as the same resource, and written again as the same text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "toml_reader.hpp"
#include "toml_writer.hpp"

namespace {

// NaN never equals itself: one stand-in per sign lets == compare the rest; the sign of every
// other value is checked through the written text.
void mark_nans(common::DialogResource& resource) {
  const auto mark = [](double& value) {
    if (std::isnan(value)) value = std::signbit(value) ? -1.0 : 1.0;
  };
  for (auto& node : resource.nodes) {
    if (!node.meta) continue;
    mark(node.meta->x);
    mark(node.meta->y);
    if (node.meta->width) mark(*node.meta->width);
    if (node.meta->height) mark(*node.meta->height);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  common::Result<common::DialogResource> resource = common::dialog_resource_from_toml(text);
  if (!resource) {
    if (resource.error().message.empty()) std::abort();
    return 0;
  }
  const std::string written = common::dialog_resource_to_toml(*resource);
  common::Result<common::DialogResource> read = common::dialog_resource_from_toml(written);
  if (!read || common::dialog_resource_to_toml(*read) != written) std::abort();
  mark_nans(*resource);
  mark_nans(*read);
  if (!(*read == *resource)) std::abort();
  return 0;
}

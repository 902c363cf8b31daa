// Any bytes at all: the reader gives a resource or one error report, and nothing else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "toml_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const common::Result<common::DialogResource> resource = common::dialog_resource_from_toml(text);
  if (!resource && resource.error().message.empty()) std::abort();
  return 0;
}

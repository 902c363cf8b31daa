#include "read_resource_file.hpp"

#include <cerrno>
#include <cstring>
#include <new>

#include "text_file.hpp"
#include "toml_reader.hpp"
#include "validate_resource.hpp"

namespace editor {

common::Result<common::DialogResource> read_resource_file(const std::filesystem::path& path) {
  auto text = common::read_text_file(path);
  if (!text) return text.error();
  // A text that fits in memory may still make a tree that does not.
  try {
    auto resource = common::dialog_resource_from_toml(*text);
    if (!resource) return resource.error();
    if (auto valid = validate_resource(*resource); !valid) return valid.error();
    return resource;
  } catch (const std::bad_alloc&) {
    return common::fail(std::strerror(ENOMEM));
  }
}

}  // namespace editor

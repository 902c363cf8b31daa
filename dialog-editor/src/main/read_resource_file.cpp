#include "read_resource_file.hpp"

#include <cerrno>
#include <cstring>
#include <new>

#include "os_error.hpp"
#include "text_file.hpp"
#include "toml_reader.hpp"
#include "validate_resource.hpp"

namespace editor {

common::Result<common::DialogResource> read_resource_file(const std::filesystem::path& path) {
  auto text = common::read_text_file(path);
  if (!text) return text.error();
  auto resource = common::dialog_resource_from_toml(*text);
  if (!resource) return resource.error();
  // A resource that fits in memory may still make an index of its ids that does not.
  try {
    if (auto valid = validate_resource(*resource); !valid) return valid.error();
  } catch (const std::bad_alloc&) {
    return common::os_error(ENOMEM);
  }
  return resource;
}

}  // namespace editor

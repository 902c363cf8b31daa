#include "save_dialog_resource.hpp"

#include <iostream>

#include "meta_file.hpp"
#include "text_file.hpp"
#include "toml_writer.hpp"

namespace editor {

namespace {

common::Result<std::filesystem::path> counter_folder(const std::filesystem::path& target) {
  if (target.relative_path().empty()) return common::fail("Could not determine parent directory");
  // Empty for a bare file name, which the counter takes as the working folder.
  std::filesystem::path folder = target.parent_path();
  if (!common::is_valid_utf8(folder.native())) {
    return common::fail(
        "Could not assign a resource ID: the target folder's path is not valid UTF-8 text");
  }
  return folder;
}

common::Result<void> assign_new_id(const std::filesystem::path& target,
                                   common::DialogResource& resource) {
  auto folder = counter_folder(target);
  if (!folder) return folder.error();
  auto meta = common::MetaFile::load(*folder);
  if (!meta) return meta.error();
  auto id = meta->take_next_id();
  if (!id) return id.error();
  resource.id = *id;
  if (auto saved = meta->save(); !saved) return saved.error();
  std::cout << "Assigned new resource ID: " << *id << "\n";
  return {};
}

// The folder's id counter file, named directly or through a link: a resource written over it
// would break every later id assignment in that folder.
bool is_counter_file(const std::filesystem::path& target) {
  if (target.filename() == common::kMetaFileName) return true;
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
  return !error && resolved.filename() == common::kMetaFileName;
}

}  // namespace

common::Result<void> save_dialog_resource(const std::filesystem::path& target,
                                          common::DialogResource& resource) {
  if (is_counter_file(target)) {
    return common::fail(std::string(common::kMetaFileName) +
                        " is the folder's resource id counter and cannot hold a dialog resource");
  }
  if (resource.id == common::kNoResourceId) {
    if (auto assigned = assign_new_id(target, resource); !assigned) return assigned;
  }
  return common::write_file_atomically(target, common::dialog_resource_to_toml(resource));
}

}  // namespace editor

#include "save_dialog_resource.hpp"

#include <iostream>

#include "atomic_write.hpp"
#include "folder_lock.hpp"
#include "meta_file.hpp"
#include "save_temporary.hpp"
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

common::Result<void> assign_new_id(const std::filesystem::path& folder,
                                   common::DialogResource& resource) {
  // Held from the load to the save of the counter: another editor's save into the folder waits.
  auto lock = common::FolderLock::acquire(folder);
  if (!lock) return lock.error();
  auto meta = common::MetaFile::load(folder);
  if (!meta) return meta.error();
  auto id = meta->take_next_id();
  if (!id) return id.error();
  resource.id = *id;
  if (auto saved = meta->save(); !saved) return saved.error();
  std::cout << "Assigned new resource ID: " << *id << "\n";
  return {};
}

}  // namespace

common::Result<void> save_dialog_resource(const std::filesystem::path& target,
                                          common::DialogResource& resource) {
  const bool needs_id = resource.id == common::kNoResourceId;
  std::filesystem::path folder;
  if (needs_id) {
    auto found = counter_folder(target);
    if (!found) return found.error();
    folder = std::move(*found);
  }
  // Where the file can be written at all is settled before an id is taken for it.
  auto resolved = common::resolve_write_target(target);
  if (!resolved) return resolved.error();
  // The folder's id counter file, named directly or through a link: a resource written over it
  // would break every later id assignment in that folder.
  if (target.filename() == common::kMetaFileName || resolved->filename() == common::kMetaFileName) {
    return common::fail(std::string(common::kMetaFileName) +
                        " is the folder's resource id counter and cannot hold a dialog resource");
  }
  if (needs_id) {
    if (auto assigned = assign_new_id(folder, resource); !assigned) return assigned;
  }
  auto written =
      common::write_file_atomically(*resolved, common::dialog_resource_to_toml(resource));
  if (written) common::remove_save_leftovers(resolved->parent_path());
  return written;
}

}  // namespace editor

#include "meta_file.hpp"

#include <algorithm>
#include <iostream>
#include <limits>
#include <string>
#include <system_error>

#include "atomic_write.hpp"
#include "os_error.hpp"
#include "save_temporary.hpp"
#include "text_file.hpp"
#include "toml_document.hpp"

namespace common {

namespace fs = std::filesystem;

namespace {

Result<void> write_counter(const fs::path& dir, std::int64_t counter) {
  // Replaced through a rename, so a failed write never leaves a half-written counter behind.
  return write_file_atomically(dir / kMetaFileName,
                               "id_counter = " + std::to_string(counter) + "\n");
}

// The counter stored in the folder's `_meta.toml`, creating the file with 0 when it is missing.
Result<std::int64_t> read_counter(const fs::path& dir) {
  const fs::path meta_path = dir / kMetaFileName;
  // Under a path that is a regular file the counter cannot exist either, but it cannot be
  // created, so that is a read error.
  auto text = read_text_file_if_present(meta_path);
  if (!text) return text.error();
  if (!*text) {
    std::cerr << "Meta file did not exist. Creating a new one.\n";
    if (auto written = write_counter(dir, 0); !written) return written.error();
    return std::int64_t{0};
  }
  auto document = parse_toml_document(**text);
  if (!document) {
    std::cerr << "Failed to parse " << meta_path.string() << ": " << document.error().message
              << "\n";
    return fail("Failed to parse meta file");
  }
  const toml::value<std::int64_t>* counter = document->get_as<std::int64_t>("id_counter");
  if (counter == nullptr) {
    std::cerr << "Failed to get id_counter from " << meta_path.string() << "\n";
    return fail("Failed to get id_counter from meta file");
  }
  // A hand-edited negative counter must not let ids at or below zero be handed out.
  return std::max<std::int64_t>(counter->get(), 0);
}

// The integer `id` of one other entry of the folder; none, after a report, when it has none, and
// none when the entry has gone since the listing (another program replaced or removed it).
Result<std::optional<std::int64_t>> read_resource_id(const fs::path& path) {
  auto text = read_text_file_if_present(path);
  if (!text) return fail("Failed to read " + path.string() + ": " + text.error().message);
  if (!*text) return std::optional<std::int64_t>{};
  auto document = parse_toml_document(**text);
  if (!document) {
    std::cerr << "Failed to parse " << path.string() << ": " << document.error().message << "\n";
    return std::optional<std::int64_t>{};
  }
  const toml::value<std::int64_t>* id = document->get_as<std::int64_t>("id");
  if (id == nullptr) {
    std::cerr << "Failed to get id from " << path.string() << "\n";
    return std::optional<std::int64_t>{};
  }
  return std::optional<std::int64_t>{id->get()};
}

}  // namespace

Result<MetaFile> MetaFile::load(const fs::path& dir) {
  auto stored = read_counter(dir);
  if (!stored) return stored.error();
  MetaFile meta{dir, *stored};

  bool raised = false;
  std::error_code ec;
  // A folder given as "" is the current one; entry paths keep the folder as it was given.
  for (fs::directory_iterator it(folder_or_dot(dir), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    // The temporary files of saves hold no resource of their own, only a copy of one, or a part.
    if (name == kMetaFileName || is_save_temporary(name.native())) continue;
    auto id = read_resource_id(dir / name);
    if (!id) return id.error();
    if (*id && **id > meta.id_counter) {
      meta.id_counter = **id;
      raised = true;
    }
  }
  if (ec) return fail(ec.message());

  if (raised) {
    if (auto saved = meta.save(); !saved) return saved.error();
  }
  return meta;
}

Result<void> MetaFile::save() const {
  return write_counter(dir, id_counter);
}

Result<std::int64_t> MetaFile::take_next_id() {
  const std::int64_t current = std::max<std::int64_t>(id_counter, 0);
  if (current == std::numeric_limits<std::int64_t>::max()) {
    return fail("id counter is at the largest possible id; no new id can be handed out");
  }
  id_counter = current + 1;
  return id_counter;
}

}  // namespace common

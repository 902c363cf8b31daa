#pragma once

#include <cstdint>
#include <filesystem>

#include "result.hpp"

namespace common {

// The id counter of one folder, kept in `_meta.toml` beside its resource files.
struct MetaFile {
  std::filesystem::path dir;
  std::int64_t id_counter = 0;  // never negative

  // Reads `_meta.toml` (creating it with 0 when missing), then raises the counter to the
  // highest integer `id` of the folder's other files, storing it when it rose. A negative stored
  // counter counts as 0.
  static Result<MetaFile> load(const std::filesystem::path& dir);

  // Replaces `_meta.toml` whole with "id_counter = N\n", through a temporary file renamed over
  // it, so the counter file is never left half-written.
  Result<void> save() const;

  // Raises the counter by one and returns the new id. At the top of the 64-bit range it fails and
  // changes nothing, so no id ever wraps around.
  Result<std::int64_t> take_next_id();
};

inline constexpr const char* kMetaFileName = "_meta.toml";

}  // namespace common

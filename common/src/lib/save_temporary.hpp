#pragma once
// The temporary files a replacing write goes through, and the ones such writes leave behind when
// they are killed part-way.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace common {

// ".velmora-save-" and 16 random hex digits, then ".tmp": the same length whatever the target's
// name, so a target of any length the file system takes can be written.
std::string random_temporary_name();

// Ours: the names above, and the ".NAME.tmp-PID-N" of earlier versions. The id counter's scan
// never reads them and the next save into the folder removes those no live write holds.
bool is_save_temporary(std::string_view name);

// How a write makes its temporary file. By default an unnamed file (O_TMPFILE), which no crash
// can leave behind, linked under a fresh name only to be renamed over the target; where the file
// system has none, a named one. A name already taken is never reused: the next one is tried.
struct TemporaryNaming {
  bool unnamed_first = true;
  std::function<std::string()> next_name = random_temporary_name;
};

// Whether the open file `fd` is still the file that `path` names (itself, not a link to it).
bool still_names(int fd, const std::filesystem::path& path);

// Removes the temporary files of writes that ended without renaming them (killed, or cut off by
// a power loss). A write holds an advisory lock on its file until the rename is done, so one in
// progress, in this process or another, is left alone. Best effort: failures are ignored.
void remove_save_leftovers(const std::filesystem::path& folder);

}  // namespace common

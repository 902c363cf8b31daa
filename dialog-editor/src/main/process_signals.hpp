#pragma once

namespace editor {

// A write past the file-size limit (`ulimit -f`) raises SIGXFSZ, which would end the program in
// the middle of a save and lose the open document; ignored, the write fails with "File too
// large" and the save reports it.
void ignore_file_size_signal();

}  // namespace editor

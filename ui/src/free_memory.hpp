#pragma once
// Handing memory that the program freed back to the system.

namespace ui::detail {

// glibc keeps what a large step (an Open's first batch, the trees it was written from) freed
// for later use; this returns it. Does nothing with other allocators.
void give_back_free_memory();

}  // namespace ui::detail

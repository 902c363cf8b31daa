/*
 * Asks glibc to hand freed heap memory back to the system; with other C libraries the call
 * compiles to nothing.
 */
#include "free_memory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui::detail {

void give_back_free_memory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace ui::detail

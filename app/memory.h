// How the game asks the C library to handle its memory, set once at start by each host.
#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ts::app {

// Big buffers (pictures' pixels, prepared copies, sound samples) are mapped on their own and
// handed back to the system as soon as they are freed. Left to itself the C library raises
// that threshold as such buffers come and go, keeps them in the heap instead, and an area's
// pictures then leave their memory behind after the area has closed.
inline void keep_memory_low() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace ts::app

#include "HeapReturn.h"

#include <cstdlib>  // names the C library (__GLIBC__)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A block this large or larger (a copy of the text for a save, a scan or a
// load) gets pages of its own, which go back to the system when it is freed.
constexpr int MappedBlockBytes = 128 * 1024;
// The file dialog's worker threads come and go; each one with a heap of its
// own would keep up to 8 per processor, each holding memory freed long ago.
constexpr int HeapCount = 2;

}  // namespace

void KeepHeapReturnable() {
#if defined(__GLIBC__)
    // A fixed threshold: glibc would otherwise raise it to the largest block
    // freed so far, put the next copies of the text in the heap, and keep the
    // holes they leave when the text has grown past them.
    mallopt(M_MMAP_THRESHOLD, MappedBlockBytes);
    mallopt(M_ARENA_MAX, HeapCount);
#endif
}

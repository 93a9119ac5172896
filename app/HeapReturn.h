#pragma once

// Has the C library's allocator give memory back to the system once the
// program frees it, so that a long session holds about what a fresh program
// holding the same text holds. Call it once, before the first window.
void KeepHeapReturnable();

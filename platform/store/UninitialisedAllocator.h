#pragma once

#include <memory>
#include <new>
#include <utility>

// An allocator that default-initialises instead of zeroing, for buffers of
// plain units that are written before they are read: resizing one does not
// touch its memory, so room kept spare costs no resident pages.
template <class T>
struct TUninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TUninitialisedAllocator<U>;
    };
    template <class U>
    void construct(U* At) noexcept {
        ::new (static_cast<void*>(At)) U;
    }
    template <class U, class... TArgs>
    void construct(U* At, TArgs&&... Args) {
        ::new (static_cast<void*>(At)) U(std::forward<TArgs>(Args)...);
    }
};

#include "HeapReturn.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#include <stdio.h>

namespace {

constexpr std::size_t TextBytes = 800 * 1024;  // a 400 kB script as UTF-16

// Bytes the allocator holds free, in every heap.
std::size_t FreeHeld() { return mallinfo2().fordblks; }

// The heaps the allocator has made, as its report counts them.
int HeapCount() {
    char* Report = nullptr;
    std::size_t Size = 0;
    FILE* Out = open_memstream(&Report, &Size);
    malloc_info(0, Out);
    fclose(Out);
    const std::string Text(Report, Size);
    std::free(Report);
    int Count = 0;
    for (std::size_t At = Text.find("<heap nr="); At != std::string::npos;
         At = Text.find("<heap nr=", At + 1))
        ++Count;
    return Count;
}

void* Touched(std::size_t Bytes) {
    auto* Block = static_cast<char*>(std::malloc(Bytes));
    for (std::size_t At = 0; At < Bytes; At += 4096) Block[At] = 1;
    return Block;
}

}  // namespace

// A session copies its text again and again as it grows (a save, a scan, a
// load), and keeps small blocks between the copies: the copies' memory must
// go back rather than stay in the heap as holes the next, larger copy does
// not fit.
TEST(HeapReturn, CopiesOfAGrowingTextAreGivenBack) {
    KeepHeapReturnable();
    std::free(Touched(2 * TextBytes));  // a larger block freed first
    const std::size_t Before = FreeHeld();
    std::vector<void*> Kept;
    for (std::size_t Round = 0; Round < 20; ++Round) {
        void* Copy = Touched(TextBytes + Round * 256);
        Kept.push_back(std::malloc(64));
        std::free(Copy);
        Kept.push_back(std::malloc(64));
    }
    const std::size_t After = FreeHeld();
    for (void* Block : Kept) std::free(Block);
    EXPECT_LT(After, Before + TextBytes)
        << "free bytes held: " << Before << " before, " << After << " after 20 copies";
}

// The file dialog's worker threads come and go; they share the heaps there
// are rather than each keeping one of its own.
TEST(HeapReturn, ThreadsShareFewHeaps) {
    KeepHeapReturnable();
    constexpr int Workers = 8;
    std::barrier AllHolding(Workers);
    std::vector<std::thread> Threads;
    for (int N = 0; N < Workers; ++N)
        Threads.emplace_back([&AllHolding] {
            void* Block = std::malloc(1024);
            AllHolding.arrive_and_wait();
            std::free(Block);
        });
    for (std::thread& Thread : Threads) Thread.join();
    EXPECT_LE(HeapCount(), 2);
}

#else

TEST(HeapReturn, NeedsTheGnuAllocator) {
    GTEST_SKIP() << "the settings are for glibc's allocator, which a sanitizer replaces";
}

#endif

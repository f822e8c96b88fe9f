#pragma once

#include <cstddef>

namespace sg2d
{
// Mesa's software renderer compiles its shaders and drawing states with LLVM. A compile runs through much of that
// library's code, whose pages then stay mapped into the process and counted as its resident memory (about 45 MB
// once the city is drawn) long after the compiles are done: an idle screen compiles nothing. Those pages are the
// library file's own and never written, so the process can let go of them at no risk: the kernel maps them again,
// from the page cache, the next time a compile runs.
class SGDriverCodePages
{
public:
    // Resident growth since the last look that lets the code go at a frame's end: a compile maps more than this,
    // while a frame without one grows the process by little or nothing.
    static constexpr size_t kGrowthBytes = 4u * 1024u * 1024u;

    // Lets go of the mapped code pages of the loaded shader-compiler library; the bytes of the range let go of (0
    // when it is not loaded). Any thread may call it: a thread running that code meanwhile faults its pages in again.
    static size_t release();

    // At a frame's end, after the driver's work: lets the code go when the process grew by kGrowthBytes since the
    // last time it did (or since the process was smallest after it), which costs a read of the process's size.
    static void releaseAfterGrowth();
};
} // namespace sg2d

#pragma once

#include <cstddef>

namespace sg2d
{
// The OpenGL driver builds every frame's draw state in memory that it takes and frees again each frame. By default
// the C library gives such memory back to the kernel as soon as the top of the heap is free, and the next frame
// faults the same pages in again: with a software renderer that round trip was most of a frame of small textured
// draws (a few milliseconds for a hundred labels, varying with where the heap's top happened to lie). The surfaces
// ask the C library to keep up to this much free memory in the process instead.
class SGHeapRetention
{
public:
    static constexpr size_t kKeptBytes = 64u * 1024u * 1024u;

    // Once per process; later calls do nothing.
    static void keepFreedMemory();
};
} // namespace sg2d

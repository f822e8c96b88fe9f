#pragma once

#include <functional>

// A run of changes saved as one: while a batch is open, files that the framework keeps (the key-value store, the
// scheduled notifications) hold their saves, and the last batch to close writes each of them once. Batches nest;
// the game opens one per frame and one over the automatic part of its start-up.
class CKeloSaveBatch
{
public:
    CKeloSaveBatch();
    ~CKeloSaveBatch();
    CKeloSaveBatch(const CKeloSaveBatch&) = delete;
    CKeloSaveBatch& operator=(const CKeloSaveBatch&) = delete;

    static bool IsOpen();
    // Keeps the owner's write for the end of the batches; an owner already waiting keeps its place and its first
    // write function.
    static void Hold(const void* pOwner, std::function<bool()> write);
    // An owner that goes away first writes what it holds, then calls this.
    static void Drop(const void* pOwner);
    // Every held write now, in the order they were first held, batches open or not (the process may be stopped
    // next); false when one of them failed (each logs its own failure).
    static bool WriteHeld();
};

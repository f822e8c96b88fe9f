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
    // write function. Writes held first go before the others, in the order they were held.
    static void Hold(const void* pOwner, std::function<bool()> write);
    static void HoldFirst(const void* pOwner, std::function<bool()> write);
    // Keeps the owner's update for the end of the batches, before any write: what it puts into a file and saves is
    // held with that file's own changes, so the file is written once. An owner already waiting keeps its update.
    static void Prepare(const void* pOwner, std::function<void()> update);
    // An owner that goes away first writes what it holds, then calls this.
    static void Drop(const void* pOwner);
    // Every update, then every held write now, batches open or not (the process may be stopped next); false when one
    // of the writes failed (each logs its own failure).
    static bool WriteHeld();
};

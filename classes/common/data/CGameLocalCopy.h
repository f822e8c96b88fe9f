#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

class CMainData;

// The game kept on the device: the main record's stored text under "mainData" of the key-value store, written with
// the store's file. Inside a save batch (one per frame) a keep puts the game there at the batch's end, before the
// batch's files are written, so that the store is written once with the game as the frame left it.
class CGameLocalCopy
{
public:
    // The main record to keep, asked for when the copy is made (null when there is none), and what to do each time
    // the store's file has taken a copy.
    CGameLocalCopy(std::function<CMainData*()> mainRecord, std::function<void()> written);
    ~CGameLocalCopy();
    CGameLocalCopy(const CGameLocalCopy&) = delete;
    CGameLocalCopy& operator=(const CGameLocalCopy&) = delete;

    // Puts the game into the store and writes the store's file at once; false (the failure kept and logged) when
    // there is no game or store, or the file could not be written. A store that holds the game already as it is
    // and has nothing else to write is not written again.
    [[nodiscard]] bool WriteNow();
    // The same at the end of the running save batches (at once without one): the result completes once the file
    // holds the game, failed when it could not be written. Keeps asked for before then share one result.
    CKeloLatentResult* Keep();
    // A keep still waiting is written now (the game it keeps is about to go).
    void Flush();

    // The text of the last copy put into the store: the stored "mainData" and the body of the server save.
    const std::string& GetText() const { return m_strText; }
    // Why the last copy did not reach the device's file; empty after one that did (and before any).
    const std::string& GetFailure() const { return m_strFailure; }

private:
    void WriteKept();

    std::function<CMainData*()> m_mainRecord;
    std::function<void()> m_written;
    std::string m_strText;
    std::string m_strFailure;
    // The keep waiting for the batch's end, if any, last; kept until their listeners have all been told.
    std::deque<std::unique_ptr<CKeloLatentResult>> m_keeps;
    bool m_bKeepWaiting = false;
    int m_nTelling = 0;
};

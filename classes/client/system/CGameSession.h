#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"

#include <cstdint>

// The span in which the player plays against the back end: started once the player is logged in (it synchronises
// the device clock with the server's and owns the social notification manager), ended when the game stops.
class CGameSession
{
public:
    CGameSession() = default;
    virtual ~CGameSession();
    CGameSession(const CGameSession&) = delete;
    CGameSession& operator=(const CGameSession&) = delete;

    // The game controller's session, null before its first start.
    static CGameSession* GetInstance();

    // Failed with error 1 without a logged-in user, 1002 for a user without id, else the synchronisation's error.
    CKeloLatentResult* Start();
    void End();
    void Update();
    // Seconds since 1970 on the server's clock; never runs backwards.
    static int32_t GetServerTime();

    bool IsValid() const { return m_bValid; }

private:
    void OnTimeSynchronized(CKeloLatentResult* pResult);

    bool m_bValid = false;
    CKeloLatentResult m_startResult;
};

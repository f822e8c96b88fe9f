#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/game/CGameObject.h"

class CChampionship;
class CMatch;
class CMatchMgrData;
class CTeamData;

// Owns the current match: prepares it for a championship, starts it with a 15-minute deadline on the server
// clock, cancels it, and plays league matches of other teams in fast mode. Every operation answers through its
// own latent result; a call while that result is pending gets the shared failed result. The match is deleted only
// from the manager's own calls, never from inside the match's update or signals.
class CMatchMgr : public CGameObject
{
public:
    struct TSimTestResult
    {
        int32_t homeGoals = 0;
        int32_t awayGoals = 0;
    };

    static constexpr int32_t kMatchSeconds = 900;

    ~CMatchMgr() override;

    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    void Update(float fDt) override;

    TKeloLatentResult<CMatch*>* PrepareMatch(CChampionship* pChampionship);
    TKeloLatentResult<CMatch*>* StartMatch(int nMode);
    CKeloLatentResult* CancelMatch();
    TKeloLatentResult<CMatch*>* SimulateMatch(CTeamData* pLocal, CTeamData* pVisitor, CChampionship* pChampionship);
    // Builds the live match of the pending record with the key and completes the prepare result.
    void CreateMatch(const CMatchData::TMatchUID& key);
    int32_t GetSecondsLeft() const;

    CMatch* GetMatch() const { return m_pMatch; }
    CChampionship* GetChampionship() const { return m_pChampionship; }
    CMatchMgrData* GetMatchMgrData() const;
    bool IsMatchRunning() const;
    int32_t GetDeadline() const { return m_nDeadline; }
    // The key of the league match being played (kept by the championship manager).
    void SetLeagueMatchKey(const CMatchData::TMatchUID& key) { m_leagueMatchKey = key; }

    TEvent<CMatch*> OnMatchTimeout;

private:
    // Starts the operation's result; false (with the shared failed result to hand out) while it is pending.
    template <typename Result> static bool Begin(Result& result);
    // Every operation's result idle again, for the next game; one still pending fails first.
    void ResetResults();
    void DeleteMatch();
    void OnPrepareCommandDone(CKeloLatentResult* pResult);
    void OnStartCommandDone(CKeloLatentResult* pResult);
    void OnSimulatedMatchFinished(CMatch* pMatch);

    CChampionship* m_pChampionship = nullptr;
    CMatch* m_pMatch = nullptr;
    int32_t m_nStartMode = 0;
    int32_t m_nDeadline = 0;
    // A simulated match that finished inside its own signal is released on the next update.
    bool m_bReleaseOnUpdate = false;
    CMatchData::TMatchUID m_leagueMatchKey;
    TKeloLatentResult<CMatch*> m_prepareResult;
    TKeloLatentResult<CMatch*> m_startResult;
    CKeloLatentResult m_cancelResult;
    TKeloLatentResult<CMatch*> m_simulateResult;
    TEventListener<CMatch*> m_simulatedListener;
};

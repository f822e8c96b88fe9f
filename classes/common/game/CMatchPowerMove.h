#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/game/CGameObject.h"

#include <vector>

class CMatch;
class CMatchEvent;
class CMatchEventDef;
class CMatchPowerMoveDef;
class CMatchTeam;
class CTeamPlayer;

// A short run of card clashes one side launches with its power-move charge: the steps drawn from its
// definition, played one by one until a step is lost or the last one is played.
class CMatchPowerMove : public CGameObject
{
public:
    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        CMatch* match = nullptr;
        CMatchTeam* side = nullptr;
        CMatchTeam* opponent = nullptr;
        int32_t half = 0;
        int32_t minute = 0;
        bool guaranteed = false;
    };

    struct TStep
    {
        const CMatchEventDef* def = nullptr;
        CTeamPlayer* card = nullptr;
        CMatchEvent* event = nullptr;
        bool won = false;
    };

    enum EState : int32_t
    {
        kCreated = 0,
        kStepStarted = 1,
        kCardChosen = 2,
        kStepWon = 3,
        kFinished = 4,
    };

    static CMatchPowerMove* Create(const TInitInfo& info);

    ~CMatchPowerMove() override;

    // Draws how many steps are played and the event of each; a step without a usable type is left out.
    bool Init(const TInitInfoBase& info) override;
    // The next step's clash event (owned by the match's events once it is shown), or null once the move is over.
    CMatchEvent* NextStep();
    void ChooseCard(CTeamPlayer* pCard);
    // Resolves the current step; true when the side won it.
    bool ResolveStep();

    const CMatchPowerMoveDef* GetPowerMoveDef() const;
    CMatchTeam* GetSide() const { return m_pSide; }
    CMatchTeam* GetOpponent() const { return m_pOpponent; }
    CMatchTeam* GetResultAttacker() const { return m_pResultAttacker; }
    CMatchTeam* GetResultDefender() const { return m_pResultDefender; }
    int32_t GetState() const { return m_nState; }
    int32_t GetStep() const { return m_nStep; }
    int32_t GetHalf() const { return m_nHalf; }
    int32_t GetMinute() const { return m_nMinute; }
    const std::vector<TStep>& GetSteps() const { return m_steps; }

    TEvent<CMatchPowerMove*> OnStepStarted;
    TEvent<CMatchPowerMove*> OnCardChosen;
    TEvent<CMatchPowerMove*> OnStepResolved;
    TEvent<CMatchPowerMove*> OnPowerMoveFinished;

private:
    CMatch* m_pMatch = nullptr;
    CMatchTeam* m_pSide = nullptr;
    CMatchTeam* m_pOpponent = nullptr;
    CMatchTeam* m_pResultAttacker = nullptr;
    CMatchTeam* m_pResultDefender = nullptr;
    int32_t m_nHalf = 0;
    int32_t m_nMinute = 0;
    int32_t m_nState = kCreated;
    std::vector<TStep> m_steps;
    int32_t m_nStep = -1;
    std::vector<CTeamPlayer*> m_usedCards;
};

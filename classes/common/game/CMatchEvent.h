#pragma once

#include "KeloFramework/classes/core/IKeloUpdatable.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/game/CGameObject.h"
#include "classes/common/game/CMatchEventTexts.h"

#include <span>
#include <string>
#include <vector>

class CMatch;
class CMatchTeam;
class CTeamPlayer;

// One moment of a match built from an event definition: the players it involves on both sides, the card clash
// when it is one, the result it takes, the sanctions, fatigue, ratings and experience it gives, whether it
// breaks the run of play, and the text the match screen shows.
class CMatchEvent : public CGameObject
{
public:
    // What a resolved event did: its result's type.
    enum EOutcome : int32_t
    {
        kOutcomeNone = 0,
        kOutcomeMove = 1,
        kOutcomeGoal = 2,
        kOutcomeSaved = 3,
        kOutcomeLost = 4,
        kOutcomeOut = 5,
        kOutcomeBlocked = 6,
        kOutcomeCleared = 7,
        kOutcomeCard = 8,
        kOutcomeFoul = 9,
        kOutcomeSubstitution = 10,
        kOutcomeInjury = 11,
        // A knock: the screens show it as they show an injury.
        kOutcomeKnock = 12,
    };

    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        CMatch* match = nullptr;
        CMatchTeam* attacker = nullptr;
        CMatchTeam* defender = nullptr;
        int32_t half = 0;
        int32_t minute = 0;
        bool clash = false;
        bool powerMoveStep = false;
        bool forcedClash = false;
        bool display = false;
    };

    // One side of a settled card clash.
    struct TClashSide
    {
        std::vector<int> skillIds;
        std::vector<int> skillValues;
        int bonus = 0;
        int total = 0;
        bool special = false;
    };

    // An event the pool kept (its lists keep their room), or a new one, initialised with the info.
    static CMatchEvent* Create(const TInitInfo& info);
    // Gives the event of a finished match back to the pool, which keeps a few hundred; the rest are deleted. The
    // match's thread only, as every match.
    static void Recycle(CMatchEvent* pEvent);

    ~CMatchEvent() override;

    bool Init(const TInitInfoBase& info) override;
    virtual int GetExtraKind() const { return 0; }
    virtual void Resolve();
    virtual bool IsResolved() const { return m_bResolved; }

    // Draws the home side's offered cards (up to four) and the opponent's clash card.
    void ChooseClashCandidates(const std::vector<CTeamPlayer*>& exclusions);
    const std::vector<CTeamPlayer*>& GetClashCandidates() const { return m_clashCandidates; }
    void SetClashCard(CTeamPlayer* pCard);
    // The offered card the match sends itself when nobody chooses: the least tired; null when none is offered.
    CTeamPlayer* LeastTiredCandidate() const;
    // Settles the clash by comparing the two cards skill by skill; a tie goes to the home side.
    void AutoResolveClash();
    // Hands the clash to one side whatever its cards say (1 home, 2 away, 0 the cards decide): tests reach a given
    // result through it.
    void SetForcedClashWinner(int32_t nWinner) { m_nForcedClashWinner = nWinner; }

    // The process-wide counters the events keep: the run without a strategy bonus and the uses of each text.
    static void ResetProcessCounters();

    const CMatchEventDef* GetEventDef() const { return m_pEventDef; }
    CMatch* GetMatch() const { return m_pMatch; }
    CMatchTeam* GetAttacker() const { return m_pAttacker; }
    CMatchTeam* GetDefender() const { return m_pDefender; }
    bool IsClash() const { return m_bClash; }
    bool IsPowerMoveStep() const { return m_bPowerMoveStep; }
    bool GetBreakFlag() const { return m_bBreakFlag; }
    void SetBreakFlag(bool bBreak) { m_bBreakFlag = bBreak; }
    bool GetFollowUp() const { return m_bFollowUp; }
    bool IsCardChosen() const { return m_bCardChosen; }
    CTeamPlayer* GetMainPlayerA() const { return m_pMainPlayerA; }
    CTeamPlayer* GetMainPlayerB() const { return m_pMainPlayerB; }
    int32_t GetHalf() const { return m_nHalf; }
    int32_t GetMinute() const { return m_nMinute; }
    const std::vector<CTeamPlayer*>& GetInvolvedA() const { return m_involvedA; }
    const std::vector<CTeamPlayer*>& GetInvolvedB() const { return m_involvedB; }
    // Written in the player's language when first read.
    const std::string& GetText() const { return m_texts.Get(CMatchEventTexts::kResult); }
    const std::string& GetClashText() const { return m_texts.Get(CMatchEventTexts::kClash); }
    const std::string& GetIcon() const { return m_strIcon; }
    int32_t GetOutcome() const { return m_nOutcome; }
    int32_t GetQuality() const { return m_nQuality; }
    bool HasStrategyBonus() const { return m_bStrategyBonus; }
    float GetProgress() const { return m_fProgress; }
    int32_t GetPowerMoveA() const { return m_nPowerMoveA; }
    int32_t GetPowerMoveB() const { return m_nPowerMoveB; }
    const std::vector<CTeamPlayer*>& GetCardList() const { return m_cardList; }
    bool IsSecondYellow() const { return m_bSecondYellow; }
    const std::vector<CTeamPlayer*>& GetSentOffList() const { return m_sentOffList; }
    int32_t GetNextType() const { return m_nNextType; }
    CMatchTeam* GetNextAttacker() const { return m_pNextAttacker; }
    CMatchTeam* GetNextDefender() const { return m_pNextDefender; }
    bool IsDisplay() const { return m_bDisplay; }
    const TClashSide& GetHomeClash() const { return m_homeClash; }
    const TClashSide& GetAwayClash() const { return m_awayClash; }
    // 0 not settled, 1 home, 2 away.
    int32_t GetClashWinner() const { return m_nClashWinner; }
    // Whether the situation tag (1 to 31) holds for the event's texts.
    bool HasTag(int nTag) const { return nTag >= 0 && nTag < 32 && (m_uTags >> nTag & 1u) != 0; }

private:
    // What Init does once the info is known as an event's: Create calls it without Init's cast.
    bool InitEvent(const TInitInfo& info);
    using TResult = CMatchEventDef::SResultEntry;
    using TTexts = std::vector<CMatchEventDef::STextEntry>;

    // Back to the state of a new event, the lists keeping their room.
    void ClearState();
    static void ClearClashSide(TClashSide& side);
    CMatchTeam* HomeSide() const;
    CMatchTeam* OtherSide(const CMatchTeam* pSide) const;
    int AttackerZone() const;
    void ComputeTextTags();
    void PrepareInvolvedPlayers();
    CTeamPlayer* ChooseInvolvedPlayer(CMatchTeam* pSide, std::vector<CTeamPlayer*>& list, int nRole, int nFlags);
    float ClashFatigue(const CTeamPlayer* pPlayer, float fBase) const;
    // Fills m_resultCandidates.
    void CollectResultCandidates();
    size_t ChooseClashResult(const std::vector<const TResult*>& candidates);
    size_t ChooseNormalResult(const std::vector<const TResult*>& candidates);
    bool DrawStrategyBonus(float fRatio, bool& bDefenderFavoured);
    float GetSideStrength(const CMatchTeam* pSide, const CTeamPlayer* pCard,
                          const CMatchEventDef::SClashRule& rules) const;
    void ApplyOutcome(const TResult& result);
    void ApplySanction(const TResult& result);
    void ApplyEventFatigue();
    void ApplyRatingChanges();
    void ApplyExperience();
    void ComputeBreakFlag();
    // Draws one of the texts for the slot and resolves the placeholders it names.
    void ChooseText(CMatchEventTexts::ESlot nSlot, std::span<const CMatchEventDef::STextEntry> texts);
    void ResolvePlaceholder(CMatchEventTexts::SPlaceholder& placeholder);
    CTeamPlayer* First(const std::vector<CTeamPlayer*>& list) const { return list.empty() ? nullptr : list.front(); }

    const CMatchEventDef* m_pEventDef = nullptr;
    bool m_bClash = false;
    bool m_bBreakFlag = false;
    bool m_bPowerMoveStep = false;
    CMatch* m_pMatch = nullptr;
    // Situation tags as bits.
    uint32_t m_uTags = 0;
    std::vector<const TResult*> m_resultCandidates;
    // The results the event may take, gathered by CollectResultCandidates (kept with its room as events are pooled).
    std::vector<const TResult*> m_eligibleResults;
    CMatchTeam* m_pAttacker = nullptr;
    CMatchTeam* m_pDefender = nullptr;
    std::vector<CTeamPlayer*> m_clashCandidates;
    // The players a clash's offer leaves out, kept with its room as the event is pooled.
    std::vector<CTeamPlayer*> m_clashExcluded;
    CTeamPlayer* m_pMainPlayerA = nullptr;
    CTeamPlayer* m_pMainPlayerB = nullptr;
    bool m_bCardChosen = false;
    CMatchEventTexts m_texts;
    int32_t m_nHalf = 0;
    int32_t m_nMinute = 0;
    std::vector<CTeamPlayer*> m_involvedA;
    std::vector<CTeamPlayer*> m_involvedB;
    std::string m_strIcon;
    int32_t m_nOutcome = kOutcomeNone;
    int32_t m_nQuality = 0;
    bool m_bStrategyBonus = false;
    bool m_bFollowUp = false;
    float m_fProgress = 0.0f;
    int32_t m_nPowerMoveA = 0;
    int32_t m_nPowerMoveB = 0;
    std::vector<CTeamPlayer*> m_cardList;
    bool m_bSecondYellow = false;
    std::vector<CTeamPlayer*> m_sentOffList;
    int32_t m_nNextType = -1;
    CMatchTeam* m_pNextAttacker = nullptr;
    CMatchTeam* m_pNextDefender = nullptr;
    bool m_bResolved = false;
    bool m_bDisplay = false;
    bool m_bForcedClash = false;
    TClashSide m_homeClash;
    TClashSide m_awayClash;
    int32_t m_nClashWinner = 0;
    int32_t m_nForcedClashWinner = 0;
};

#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CChallengeData;
class CChallengeDef;
class CChallengeEpData;
class CChampionship;
class CCustomButton;
class CEventData;
class CShadowLabel;
class CTeamDef;

namespace sg2d
{
class SGSprite;
}

// One challenge against one rival: the rival's crest and name, the win condition, up to three stars, the
// completed mark and the play button that opens the pre-match screen. A challenge row stands for a challenge of an
// episode, or a stage of a game event.
class CChallengeSlot : public TTypedInit<CChallengeSlot, CBaseSGBSlot>
{
public:
    static constexpr sg2d::sgColor3B kOpenColour = {255, 255, 255};
    static constexpr sg2d::sgColor3B kLockedColour = {166, 166, 166};
    static constexpr uint8_t kLockedOpacity = 200;

    struct SCSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        SCSInitInfo() { slotType = TLayoutClassName<CChallengeSlot>::kName; }
        int challengeID = 0;
        CChallengeEpData* episode = nullptr;
        CChallengeData* challenge = nullptr; // null while the challenge is locked
        const CTeamDef* rival = nullptr;
        CEventData* event = nullptr;
        int stage = 0;
    };

    ~CChallengeSlot() override;

    [[nodiscard]] bool Init(const SCSInitInfo& info);
    void Release() override;
    void OnAddedToList() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The play button: the challenge's (or stage's) pre-match screen; nothing (logged) when it cannot start.
    void Play(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    void OnRecordChanged(CChallengeData* pRecord);
    void OnUnlocked(CChallengeEpData* pEpisode);
    void OnEventChanged(CEventData* pEvent);

    bool IsLocked() const { return m_bLocked; }
    int GetStarsShown() const;
    const SCSInitInfo& GetInfo() const { return m_info; }
    CCustomButton* GetPlayButton() const { return m_pPlayButton; }
    CShadowLabel* GetRivalName() const { return m_pRivalName; }
    CShadowLabel* GetCondition() const { return m_pCondition; }
    sg2d::SGSprite* GetStar(int nStar) const;
    sg2d::SGSprite* GetCompletedMark() const { return m_pCompleted; }
    sg2d::SGNode* GetShieldContainer() const { return m_pShieldContainer; }

private:
    void WireButton();
    void ShowRecord(CChallengeData* pRecord);
    void ShowStars(int nStars, bool bCompleted);
    void ApplyEventStars();
    bool IsStageLocked() const;
    void SetLook(bool bOpen);
    CChampionship* MakeChampionship();

    SCSInitInfo m_info;
    const CChallengeDef* m_pDef = nullptr;
    CChallengeData* m_pRecord = nullptr;
    bool m_bLocked = false;
    TEventListener<CChallengeData*> m_recordChanged;
    TEventListener<CChallengeEpData*> m_unlocked;
    TEventListener<CEventData*> m_eventChanged;

    CShadowLabel* m_pRivalName = nullptr;
    CShadowLabel* m_pCondition = nullptr;
    sg2d::SGSprite* m_pStars[3] = {nullptr, nullptr, nullptr};
    sg2d::SGSprite* m_pCompleted = nullptr;
    sg2d::SGNode* m_pShieldContainer = nullptr;
    CCustomButton* m_pPlayButton = nullptr;
};

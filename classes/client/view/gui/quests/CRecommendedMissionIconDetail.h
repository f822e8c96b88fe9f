#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CQuestData;
class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
class SGProgressTimer;
class SGSprite;
} // namespace sg2d

// The header's mission panel: the recommended quest's name, ring and progress line; it follows the next quest
// as quests complete, and a tap opens the quest's information popup. Whether it is open survives a restart.
class CRecommendedMissionIconDetail : public CBaseSGBLayer
{
public:
    static constexpr const char* kOpenKey = "recommendedMissionOpen";

    ~CRecommendedMissionIconDetail() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void SetSGBName(const char* szName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    void Toggle();
    void TrackRecommendedQuest();
    void Refresh();
    // What a tap on the panel does: the quest's popup, as from the header; nothing without a quest it may open.
    void OpenQuest();

    CQuestData* GetQuest() const { return m_pQuest; }
    bool IsOpen() const { return m_bOpen; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetProgressText() const { return m_pText; }
    sg2d::SGProgressTimer* GetRing() const { return m_pRing; }

private:
    void Track(CQuestData* pQuest);
    void OnQuestCompleted(CQuestData* pQuest);
    void OnQuestCollected(CQuestData* pQuest);
    void OnAmountChanged(CQuestData* pQuest);
    void OnHidden();

    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    sg2d::SGNode* m_pProgress = nullptr;
    sg2d::SGSprite* m_pRingImage = nullptr;
    sg2d::SGLabelTTF* m_pPercentage = nullptr;
    sg2d::SGProgressTimer* m_pRing = nullptr;
    CQuestData* m_pQuest = nullptr;
    bool m_bOpen = false;
    TEventListener<CQuestData*> m_completed;
    TEventListener<CQuestData*> m_collected;
    TEventListener<CQuestData*> m_amount;
};

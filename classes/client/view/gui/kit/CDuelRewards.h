#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <array>

class CDuel;
class CDuelRewardSlot;
class CShadowLabel;

// The duel's stakes on its pre-match screen: the prestige won, drawn or lost, the rival's difficulty, a warning for
// a boosted line-up and, by how the duel came about, its four possible prizes, the revenge bonus or why there is no
// prize.
class CDuelRewards : public TTypedInit<CDuelRewards, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>
{
public:
    static constexpr size_t kPrizeSlots = 4;

    struct CRewardsInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CDuel* duel = nullptr;
    };

    ~CDuelRewards() override;

    void SetSGBName(const char* szName) override;
    [[nodiscard]] bool Init(const CRewardsInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void Refresh();

    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGNode* GetNode(const char* szName) const;
    CDuelRewardSlot* GetPrize(size_t nIndex) const { return nIndex < kPrizeSlots ? m_prizes[nIndex] : nullptr; }

private:
    void ShowPrizes(int nRange);

    CShadowLabel* m_pPrestigeCaption = nullptr;
    CShadowLabel* m_pWinCaption = nullptr;
    CShadowLabel* m_pWin = nullptr;
    CShadowLabel* m_pDrawCaption = nullptr;
    CShadowLabel* m_pDraw = nullptr;
    CShadowLabel* m_pLoseCaption = nullptr;
    CShadowLabel* m_pLose = nullptr;
    sg2d::SGNode* m_pTitleNode = nullptr;
    CShadowLabel* m_pDifficulty = nullptr;
    sg2d::SGNode* m_pWarnNode = nullptr;
    CShadowLabel* m_pWarn = nullptr;
    sg2d::SGNode* m_pPrizesNode = nullptr;
    CShadowLabel* m_pPrizesCaption = nullptr;
    std::array<CDuelRewardSlot*, kPrizeSlots> m_prizes{};
    sg2d::SGNode* m_pRevengeNode = nullptr;
    CShadowLabel* m_pRevengeCaption = nullptr;
    CShadowLabel* m_pRevengePoints = nullptr;
    CShadowLabel* m_pNoReward = nullptr;
    CDuel* m_pDuel = nullptr;
};

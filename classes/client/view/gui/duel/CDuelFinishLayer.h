#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "sg2d/cocoa/SGRef.h"

#include <array>
#include <map>
#include <string>

class CChampionship;
class CCustomButton;
class CFinishInfoShields;
class CKeloLatentResult;
class CRewardSlot;
class CShadowLabel;

// The screen after a duel match: both clubs, the score and the duel's rewards revealed one by one; its finish
// button collects them. Everything it shows is copied at Init, since the collect deletes the duel.
class CDuelFinishLayer : public TTypedInit<CDuelFinishLayer, CBaseSGBLayer>, public ICityHeaderConfigurator
{
public:
    static constexpr int kSlots = 4;
    static constexpr int kPrizeSlot = 3;

    struct TLayerInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Must be a duel.
        CChampionship* championship = nullptr;
    };

    ~CDuelFinishLayer() override;

    [[nodiscard]] bool Init(const TLayerInitInfo& info);
    void Release() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnFinish(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // The completion of a slot's timeline: the next initialised slot appears, or the button is enabled.
    void RevealNextReward();

    CFinishInfoShields* GetHeader() const { return m_pHeader; }
    CShadowLabel* GetLabel(const char* szName) const;
    CCustomButton* GetFinishButton() const { return m_pFinish; }
    CRewardSlot* GetSlot(int nIndex) const { return nIndex >= 0 && nIndex < kSlots ? m_slots[nIndex] : nullptr; }
    bool IsSlotFilled(int nIndex) const { return nIndex >= 0 && nIndex < kSlots && m_filled[nIndex]; }
    int GetNextSlot() const { return m_nNextSlot; }
    bool IsCollecting() const { return m_collect.IsRunning(); }

private:
    void FillRivalHeader(CChampionship* pDuel);
    void FillTexts();
    void ShowRewards();
    void FillRewardSlot(int nIndex, int nItemId, int nAmount, const std::string& strSuffix);
    void OnCollectDone(bool bDone, CKeloLatentResult* pResult);
    void Close();

    // What the screen keeps of the duel: the collect deletes it before the save answers.
    int32_t m_nDuelDataID = -1;
    std::string m_strTitleTextId;
    int m_nHomeGoals = 0;
    int m_nAwayGoals = 0;
    std::map<int, int> m_rewards;
    int m_nPrizeItem = 0;
    int m_nPrizeAmount = 0;
    int m_nPrizeRareness = -1;

    CFinishInfoShields* m_pHeader = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pLocalScore = nullptr;
    CShadowLabel* m_pRivalScore = nullptr;
    CShadowLabel* m_pRewardsCaption = nullptr;
    CShadowLabel* m_pPrizeCaption = nullptr;
    CCustomButton* m_pFinish = nullptr;
    std::array<CRewardSlot*, kSlots> m_slots = {};
    std::array<bool, kSlots> m_filled = {};
    int m_nNextSlot = 0;
    // Under the wait popup (the screen stays touchable), with the error popup when it fails.
    CScreenCommand m_collect;
};

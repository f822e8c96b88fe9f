#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <cstdint>
#include <vector>

class CCustomBMFontLabel;
class CLevelDef;
class CTaskDef;
class CVList;

namespace sg2d::extension
{
class SGControlButton;
}

// What the levels just gained give: their premium reward, granted on opening, the buildings they make
// available and the building upgrades they unlock. Closing may ask for notifications or offer the starter pack.
class CLevelRewardsPopup : public CBaseSGBLayer
{
public:
    struct TLRInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int32_t previousLevel = 0;
        int32_t newLevel = 0;
    };
    // What Screens::Open<CLevelRewardsPopup> takes.
    using TInfo = TLRInitInfo;

    // A task and the level it becomes available at (0: the building itself).
    struct SUnlock
    {
        const CTaskDef* task = nullptr;
        int level = 0;
    };

    // The premium the levels above the previous one up to the new one give, each once; a level without a
    // definition gives nothing (logged).
    static int32_t RewardFor(int32_t nPreviousLevel, int32_t nNewLevel);
    // The construction tasks of enabled buildings whose building (level 0) or upgrades become available in
    // (previous, new]: new buildings in content order, then upgrades by task, each at its highest level.
    static void FindUnlocks(int32_t nPreviousLevel, int32_t nNewLevel, std::vector<SUnlock>& buildings,
                            std::vector<SUnlock>& upgrades);

    ~CLevelRewardsPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    // Pops the popup and chains at most one question, once per showing.
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int32_t GetTotal() const { return m_nTotal; }
    int32_t GetNewLevel() const { return m_nNewLevel; }
    int32_t GetPreviousLevel() const { return m_nPreviousLevel; }
    const CLevelDef* GetLevelDef() const { return m_pLevelDef; }
    CVList* GetList() const { return m_pList; }
    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    sg2d::extension::SGControlButton* GetCloseButton() const { return m_pCloseButton; }

private:
    void AddRewardSection();
    void AddUnlockSections();
    void AddTitle(const char* szKey);
    void AddSeparator();
    void AddTask(const SUnlock& unlock, bool bNewBuilding);

    sg2d::extension::SGControlButton* m_pCloseButton = nullptr;
    CVList* m_pList = nullptr;
    CCustomBMFontLabel* m_pTitle = nullptr;
    const CLevelDef* m_pLevelDef = nullptr;
    int32_t m_nNewLevel = 0;
    int32_t m_nPreviousLevel = 0;
    int32_t m_nTotal = 0;
    bool m_bClosed = false;
};

#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CResourceRowTooltip.h"
#include "classes/common/data/CTaskDef.h"

#include <map>
#include <string>

class CBaseSGBSlot;
class CBuildingData;
class CGamePlayerData;
class CPowerupSpark;
class CQuestData;
class CShadowLabel;
class CTaskData;
class CTooltipResources;
class CVList;

namespace sg2d
{
class SGSprite;
}

// What a task level needs and whether the player has it: the task's description and duration above, one row per
// requirement (held values green when met, red when not), a warning when something blocks the task and a notice
// when only buyable resources are missing. Owners read the all-met flag and the missing map.
class CRequisitesList : public TTypedInit<CRequisitesList, CBaseSGBLayer>
{
public:
    struct SRLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool showHeader = true;
        bool showWarn = false;
    };

    ~CRequisitesList() override;

    [[nodiscard]] bool Init(const SRLInitInfo& info);
    void Release() override;
    void onExit() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void Clear();
    // One upgrade level of a task definition.
    void ShowRequirements(const CTaskDef* pTask, int nLevel);
    // The next level of a task record.
    void ShowTaskRequirements(CTaskData* pTask);
    // As ShowTaskRequirements, with costs and duration the caller works out.
    void ShowTaskRequirementsWithCosts(CTaskData* pTask, const CTaskDef::SCosts& costs, int nSeconds, bool bBoosted);
    // The objective of a quest, as one row: what is needed and what was reached, or "completed".
    void ShowQuestRequirement(const CQuestData* pQuest);
    void ShowMessage(const std::string& strText);
    void ShowWarning(const std::string& strText);
    void SetDescription(const char* szText, const char* szIconFrame);
    void ShowDuration(int nSeconds, bool bBoosted);
    void AddBuildingRequirement(int32_t nBuildingDefId, int nLevel);
    void AddOwnBuildingRequirement(const CBuildingData* pBuilding, int nLevel);
    void AddItemRequirement(int32_t nItemId, int nAmount, float fIconScale);
    void AddTechRequirement(int32_t nTechId, int nLevel);

    bool AllMet() const { return m_bAllMet; }
    // Item id to the amount missing, for what can be bought.
    const std::map<int32_t, int32_t>& GetMissing() const { return m_missing; }
    CVList* GetList() const { return m_pList; }
    CShadowLabel* GetInfoLabel() const { return m_pInfo; }
    CShadowLabel* GetDescriptionLabel() const { return m_pDescription; }
    CShadowLabel* GetDurationLabel() const { return m_pDuration; }
    CShadowLabel* GetWarningLabel() const { return m_pWarning; }
    CShadowLabel* GetNoticeLabel() const { return m_pNotice; }
    CShadowLabel* GetHaveTitle() const { return m_pHaveTitle; }
    sg2d::SGNode* GetInfoNode() const { return m_pInfoNode; }
    sg2d::SGNode* GetWarningNode() const { return m_pWarnNode; }
    sg2d::SGNode* GetNoticeNode() const { return m_pNoticeNode; }
    sg2d::SGNode* GetContent() const { return m_pContent; }
    sg2d::SGNode* GetTaskIcon() const { return m_pTaskIcon; }
    CPowerupSpark* GetSpark() const { return m_pSpark; }
    CTooltipResources* GetTooltip() const { return m_tooltip.Get(); }
    const std::string& GetTaskIconFrame() const { return m_strTaskIconFrame; }

private:
    // The one row builder: no row for a need of 0 (met); true when the player holds enough.
    bool AddRow(sg2d::SGNode* pIcon, const std::string& strTypeTextId, int nNeed, int nHave, bool bAsLevel,
                bool bNaturalIconSize, const std::string& strTooltip);
    // One row as shown: the have column green when met, red when not.
    void AddSlot(sg2d::SGNode* pIcon, const std::string& strTypeTextId, const std::string& strNeed,
                 const std::string& strHave, bool bMet, bool bNaturalIconSize, const std::string& strTooltip);
    void AddLevelRow(const class CBuildingDef* pDef, int nLevel, int nHeld);
    // The rows of a task record's next level with those costs.
    void FillTaskRows(CTaskData* pTask, const CTaskDef::SCosts& costs);
    void BeginRows(const CTaskDef* pTask);
    void UpdateWarning();
    void OnPlayerChanged(CGamePlayerData* pPlayer);
    void OnRowTapped(CBaseSGBSlot* pSlot);
    void DropTooltip();

    std::string m_strTaskIconFrame;
    bool m_bAllMet = true;
    std::map<int32_t, int32_t> m_missing;
    const CTaskDef* m_pTaskDef = nullptr;
    CTaskData* m_pTaskData = nullptr;
    int m_nLevel = -1;
    int m_nFixedDuration = -1;
    CPowerupSpark* m_pSpark = nullptr;
    CResourceRowTooltip m_tooltip;
    TEventListener<CGamePlayerData*> m_playerListener;
    TEventListener<CBaseSGBSlot*> m_rowListener;

    CShadowLabel* m_pInfo = nullptr;
    sg2d::SGNode* m_pContent = nullptr;
    CShadowLabel* m_pTypeTitle = nullptr;
    CShadowLabel* m_pNeedTitle = nullptr;
    CShadowLabel* m_pHaveTitle = nullptr;
    CVList* m_pList = nullptr;
    sg2d::SGNode* m_pInfoNode = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pDuration = nullptr;
    sg2d::SGNode* m_pHeader = nullptr;
    sg2d::SGNode* m_pTaskIcon = nullptr;
    sg2d::SGNode* m_pDurationIcon = nullptr;
    sg2d::SGNode* m_pWarnNode = nullptr;
    sg2d::SGSprite* m_pWarnIcon = nullptr;
    CShadowLabel* m_pWarning = nullptr;
    sg2d::SGNode* m_pNoticeNode = nullptr;
    CShadowLabel* m_pNotice = nullptr;
    sg2d::SGNode* m_pArrowUp = nullptr;
    sg2d::SGNode* m_pArrowDown = nullptr;
};

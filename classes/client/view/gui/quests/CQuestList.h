#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <vector>

class CDailyQuestSlot;
class CGenericScrollList;
class CQuestData;
class CShadowLabel;
class CVList;

// The missions page: the recommended quest, the quests waiting for collection, the daily set and the active
// quests by category, long groups folded behind a show-more row.
class CQuestList : public CBaseSGBLayer
{
public:
    // Rows a group shows before its show-more row.
    static constexpr int kShownPerGroup = 3;
    static constexpr int kLastCategory = 9;

    ~CQuestList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void Rebuild();
    // The information popup begins to close: after a collection the rows are built again a moment later,
    // otherwise the quest rows only refresh.
    void RefreshSlots();
    // The daily row saw its record go: the rows are built again once, on the next frame.
    void RequestRebuild();

    // The recommended quest: the active, uncompleted regular quest of the lowest priority, the first found on a tie.
    static CQuestData* Recommended();
    // A category's quests in list order: by sort key, ascending.
    static std::vector<CQuestData*> Sorted(const std::vector<CQuestData*>& quests);

    CVList* GetList() const { return m_pList; }
    CShadowLabel* GetDrawLabel() const { return m_pDraw; }
    CDailyQuestSlot* GetDailySlot() const { return m_pDailySlot; }
    bool IsRebuildPending() const { return m_bRebuildPending; }

private:
    void OnQuestCollected(CQuestData* pQuest);
    void AddAllRows();
    void AddHeader(const std::string& strText, int nStyle);
    void AddRows(const std::vector<CQuestData*>& quests);
    void ScheduledRebuild(float fDt);

    CVList* m_pList = nullptr;
    CShadowLabel* m_pDraw = nullptr;
    CDailyQuestSlot* m_pDailySlot = nullptr;
    bool m_bRebuildPending = false;
    bool m_bRebuildScheduled = false;
    TEventListener<CQuestData*> m_collected;
};

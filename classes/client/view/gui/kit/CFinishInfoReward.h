#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CResourceRowTooltip.h"
#include "classes/common/data/CQuestDef.h"

#include <string>

class CBaseSGBSlot;
class CGenericScrollList;
class CShadowLabel;

// The rewards of a result screen as rows, collected one after another with an animation and a sound; the owner
// continues (to the collect command) when the panel's own result completes.
class CFinishInfoReward : public CBaseSGBLayer
{
public:
    // Never listed.
    static constexpr int kHiddenItem = 122;

    struct TFIRInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    ~CFinishInfoReward() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onExit() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // An empty text gives "amount name".
    void AddResourceRow(int nItemId, int nAmount, const std::string& strText);
    void AddQuestRewards(const CQuestDef::TRewards& reward);
    void SetTooltipsEnabled(bool bEnabled) { m_bTooltipsEnabled = bEnabled; }
    // Completes after the last row's animation; at once on a panel without rows.
    CKeloLatentResult* StartCollect();
    void OnCollectAnimationEnd();
    void OnSlotTouched(CBaseSGBSlot* pSlot);

    CGenericScrollList* GetList() const { return m_pList; }
    int GetCollectIndex() const { return m_nCollectIndex; }
    CKeloLatentResult& GetCollectResult() { return m_collectResult; }
    CResourceRowTooltip& GetTooltip() { return m_tooltip; }

private:
    int RowCount() const;
    void CollectRow();

    CKeloLatentResult m_collectResult;
    CGenericScrollList* m_pList = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    int m_nCollectIndex = 0;
    CResourceRowTooltip m_tooltip;
    bool m_bTooltipsEnabled = true;
    TEventListener<CBaseSGBSlot*> m_touchListener;
};

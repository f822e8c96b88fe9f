#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/common/data/CBuildingDef.h"

class CPowerupSpark;
class CShadowLabel;
class CTaskData;
class CVList;

// The building screen's page for the training fields or the shops: one row per built one (constructions and
// demolitions left out), refilled when one is built, upgraded or demolished; the shops' page adds their income.
class CBuildingList : public CBaseSGBLayer, public IKeloTickable
{
public:
    struct TCTLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // The training fields or the shops; any other kind an empty page.
        int buildingType = CBuildingDef::kTrainingFields;
    };

    // The coins an hour the working shops make, with the player's income power-up.
    static int ShopIncomePerHour();

    ~CBuildingList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void Tick() override;

    void Fill();

    int GetBuildingType() const { return m_nBuildingType; }
    CVList* GetList() const { return m_pList; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetIncomeValue() const { return m_pIncome; }
    CPowerupSpark* GetSpark() const { return m_pSpark; }

private:
    void OnTaskFinished(CTaskData* pTask);
    void OnTaskStarted(CTaskData* pTask);
    bool Concerns(const CTaskData* pTask) const;

    int m_nBuildingType = CBuildingDef::kTrainingFields;
    CTickSwitch m_ticking{this};
    bool m_bSparkMade = false;
    CPowerupSpark* m_pSpark = nullptr;
    TEventListener<CTaskData*> m_finishedListener;
    TEventListener<CTaskData*> m_startedListener;
    CVList* m_pList = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pIncomeCaption = nullptr;
    CShadowLabel* m_pIncome = nullptr;
};

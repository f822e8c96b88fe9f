#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CBuildingData;
class CShadowLabel;
class CVList;

// The fan club's page of the building screen: members and fans, the coins a day the members' fee and the shops
// bring, the supporters' mood, and one row per fan building of the city.
class CFanClub : public CBaseSGBLayer
{
public:
    // The coins a day the city's shops make, summed before it is cut to a whole number.
    static int ShopIncomePerDay();

    ~CFanClub() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void Refresh();
    void FillList();

    CVList* GetList() const { return m_pList; }
    CShadowLabel* GetMembersValue() const { return m_pMembers; }
    CShadowLabel* GetFansValue() const { return m_pFans; }
    CShadowLabel* GetFeeValue() const { return m_pFee; }
    CShadowLabel* GetShopsValue() const { return m_pShops; }
    CShadowLabel* GetMoodValue() const { return m_pMood; }

private:
    void OnBuildingAdded(CBuildingData*);

    TEventListener<CBuildingData*> m_addedListener;
    CShadowLabel* m_pMembersTitle = nullptr;
    CShadowLabel* m_pMembers = nullptr;
    CShadowLabel* m_pFansTitle = nullptr;
    CShadowLabel* m_pFans = nullptr;
    CShadowLabel* m_pFeeTitle = nullptr;
    CShadowLabel* m_pFee = nullptr;
    CShadowLabel* m_pShopsTitle = nullptr;
    CShadowLabel* m_pShops = nullptr;
    CShadowLabel* m_pBuildingsTitle = nullptr;
    CShadowLabel* m_pMoodTitle = nullptr;
    CShadowLabel* m_pMood = nullptr;
    CVList* m_pList = nullptr;
};

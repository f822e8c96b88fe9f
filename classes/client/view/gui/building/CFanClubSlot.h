/*
 * Declares the list row that CFanClub adds for each fan club building. The page fills an
 * SFCSInitInfo and passes it to the list, and Init reads the building back out of it. From then on
 * the row updates itself through its two listeners until Release.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CBuilding;
class CBuildingData;
class CBuildingImageContainer;
class CGamePlayerData;
class CShadowLabel;

// One fan building of the fan club page: its level and picture and the fans its levels have given out of all.
class CFanClubSlot : public CBaseSGBSlot
{
public:
    struct SFCSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // The page hands the list nothing but this info, so the slot type set here is what names
        // the row's class.
        SFCSInitInfo() { slotType = TLayoutClassName<CFanClubSlot>::kName; }
        // Not owned; null is allowed and shows as level 0 with no fans.
        CBuilding* building = nullptr;
    };

    ~CFanClubSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void ShowLevel();
    void ShowFans();

    CShadowLabel* GetFansLabel() const { return m_pFans; }
    CShadowLabel* GetLevelLabel() const { return m_pLevel; }

private:
    void OnPlayerChanged(CGamePlayerData*) { ShowFans(); }
    void OnLevelUp(CBuildingData* pBuilding);

    CBuilding* m_pBuilding = nullptr;
    TEventListener<CGamePlayerData*> m_playerListener;
    TEventListener<CBuildingData*> m_levelListener;
    CShadowLabel* m_pFansTitle = nullptr;
    CShadowLabel* m_pFans = nullptr;
    CShadowLabel* m_pLevel = nullptr;
    CBuildingImageContainer* m_pImage = nullptr;
};
